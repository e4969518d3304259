#include "app/shutdown.h"

#include "main_window/result_list.h"

namespace lornette {

void endProgram(ProgramState& state, int exitCode) {
    expectGuiThread(state.guiThread, "endProgram");
    // A list that repainted itself as its rows go would take long to end with many of them.
    resultList::stopRedrawing(state.mainWindow.list);
    DestroyWindow(state.mainWindow.handle);
    cleanUpAtEnd(state);
    ExitProcess(static_cast<UINT>(exitCode));
}

void cleanUpAtEnd(ProgramState& state) {
    state.downloaderPath.clear();
    state.downloaderPath.shrink_to_fit();
    state.trayIcon.reset();
}

}  // namespace lornette
