#include "app/event_wiring.h"

#include "app/program.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "automation/dialog_automator.h"
#include "clipboard/clipboard_watcher.h"
#include "download/download_launcher.h"
#include "main_window/main_window.h"
#include "main_window/popup_menus.h"
#include "main_window/visibility.h"

namespace lornette {

namespace {

constexpr std::int32_t kLeftButtonReleased = WM_LBUTTONUP;
constexpr std::int32_t kRightButtonReleased = WM_RBUTTONUP;

void onTimerTick(ProgramState& state) {
    clipboardWatcher::noticeMissedChanges(state.watcher);
    clipboardWatcher::startWaitingWorker(state.watcher);
    automationTick(programPreTranslation(state));
}

// "关闭", and the end of the session: the program leaves the clipboard-viewer chain, takes its
// icon away and ends.
void endWithCodeZero(ProgramState& state) {
    endProgram(state, 0);
}

}  // namespace

PreTranslate programPreTranslation(const ProgramState& state) {
    return [mainWindow = state.mainWindow.handle](const MSG& message) {
        return preTranslateMessage(mainWindow, message);
    };
}

void wireMainWindowEvents(ProgramState& state) {
    resultList::ResultList& list = state.mainWindow.list;
    state.mainWindow.handlers = {
        .created = [&state] { onMainWindowCreated(state); },
        .timerTick = [&state] { onTimerTick(state); },
        .closeChosen = [&state] { endWithCodeZero(state); },
        .tickAllChosen = [&list] { tickAllRows(list); },
        .untickAllChosen = [&list] { untickAllRows(list); },
        .downloadClicked =
            [&state] { downloadTickedRows(state.mainWindow.list, state.downloaderPath); },
        .destroyed = [&state] { clipboardWatcher::uninstall(state.watcher); },
        .sessionEnding = [&state] { endWithCodeZero(state); },
    };
}

void onTrayEvent(HWND mainWindow, std::int32_t code) {
    switch (code) {
        case kLeftButtonReleased:
            toggleMainWindow(mainWindow);
            break;
        case kRightButtonReleased:
            showPopupMenuBesideCursor(mainWindow, trayMenu());
            break;
        case trayEventTaskbarCreated:
            // A restarted shell has forgotten the icon; without it the program could be neither
            // shown nor ended.
            if (const auto& icon = programOf(mainWindow).trayIcon) {
                icon->restoreIcon();
            }
            break;
        default:
            break;
    }
}

}  // namespace lornette
