#include "app/shutdown.h"

#include "app/program_state.h"
#include "download/download_manager.h"
#include "main_window/main_window.h"
#include "main_window/result_list.h"

namespace lornette {

void endProgram(int exitCode) {
    // A list that repainted itself as its rows go would take long to end with many of them.
    resultList::stopRedrawing();
    DestroyWindow(mainWindow);
    cleanUpAtEnd();
    ExitProcess(static_cast<UINT>(exitCode));
}

void cleanUpAtEnd() {
    downloaderPath.clear();
    downloaderPath.shrink_to_fit();
    trayIcon.reset();
}

}  // namespace lornette
