#include "app/event_wiring.h"

#include "app/program_state.h"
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

void onTimerTick() {
    clipboardWatcher::noticeMissedChanges();
    clipboardWatcher::startWaitingWorker();
    automationTick();
}

// "关闭", and the end of the session: the program leaves the clipboard-viewer chain, takes its
// icon away and ends.
void endWithCodeZero() {
    endProgram(0);
}

}  // namespace

void wireMainWindowEvents() {
    mainWindowHandlers = {
        .created = onMainWindowCreated,
        .timerTick = onTimerTick,
        .closeChosen = endWithCodeZero,
        .tickAllChosen = tickAllRows,
        .untickAllChosen = untickAllRows,
        .downloadClicked = downloadTickedRows,
        .destroyed = clipboardWatcher::uninstall,
        .sessionEnding = endWithCodeZero,
    };
}

void onTrayEvent(std::int32_t code) {
    switch (code) {
        case kLeftButtonReleased:
            toggleMainWindow();
            break;
        case kRightButtonReleased:
            showPopupMenuBesideCursor(trayMenu());
            break;
        case trayEventTaskbarCreated:
            // A restarted shell has forgotten the icon; without it the program could be neither
            // shown nor ended.
            if (trayIcon) {
                trayIcon->restoreIcon();
            }
            break;
        default:
            break;
    }
}

}  // namespace lornette
