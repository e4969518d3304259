#include "app/program.h"

#include <string>

#include "app/event_wiring.h"
#include "app/program_state.h"
#include "app/shutdown.h"
#include "main_window/main_window.h"

namespace lornette {

namespace {

void enterExecutableFolder() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    folder.erase(std::min(folder.size(), folder.rfind('\\')));
    SetCurrentDirectoryA(folder.c_str());
}

}  // namespace

bool preTranslateMessage(HWND mainWindow, const MSG& message) {
    const bool escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
    const bool inMainWindow =
        message.hwnd == mainWindow || (mainWindow != nullptr && IsChild(mainWindow, message.hwnd));
    if (escape && inMainWindow) {
        SendMessageA(mainWindow, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

int runProgram(HINSTANCE instance) {
    enterExecutableFolder();
    ProgramState state;
    state.mainWindow.program = &state;
    state.trayIcon = std::make_unique<TrayIcon>();
    wireMainWindowEvents(state);
    createMainWindow(instance, state.mainWindow);

    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!preTranslateMessage(state.mainWindow.handle, message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The end-of-program clean-up, here as in endProgram: the state goes with this frame.
    cleanUpAtEnd(state);
    return static_cast<int>(message.wParam);
}

}  // namespace lornette
