// press-download: the download button's click, as the button tells the main window of it
// (WM_COMMAND with BN_CLICKED), shown or hidden: for the part of the scenario that must not click
// while the program's timer moves the pointer to the dialogs it clicks.
#include "probe.h"

namespace probe {

namespace {

// The button's id, fixed in src/main_window/main_window.h.
constexpr int kDownloadButtonId = 102;
// The hand-off starts the download manager once per ticked row and waits a moment for each.
constexpr UINT kHandOffTimeoutMs = 120000;

}  // namespace

ExitCode pressDownload(Arguments) {
    const HWND mainWindow = findMainWindow();
    const HWND button = mainWindow ? GetDlgItem(mainWindow, kDownloadButtonId) : nullptr;
    if (!button) {
        complain("no main window with its download button");
        return kNotThere;
    }
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(mainWindow, WM_COMMAND, MAKEWPARAM(kDownloadButtonId, BN_CLICKED),
                             reinterpret_cast<LPARAM>(button), SMTO_ABORTIFHUNG, kHandOffTimeoutMs,
                             &answer)) {
        complain("the main window did not answer");
        return kNotThere;
    }
    printLine("pressed " + hwndText(button));
    return kDone;
}

}  // namespace probe
