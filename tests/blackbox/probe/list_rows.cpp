// rows: the result list's rows and their check boxes, read from the program's own list control.
#include <optional>
#include <string>

#include "probe.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace probe {

namespace {

// A program stuck in a long step answers nothing; the probe gives up instead of hanging the script.
constexpr UINT kAnswerTimeoutMs = 5000;

// The check box's state image: 1 when not ticked, 2 when ticked.
constexpr UINT kUncheckedImage = 1;
constexpr UINT kCheckedImage = 2;

// Messages that pass no pointer, so they read another process's list as well as our own.
std::optional<LRESULT> ask(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(list, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                             &answer)) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(answer);
}

std::string checkText(UINT stateImage) {
    switch (stateImage) {
        case kCheckedImage:
            return "checked";
        case kUncheckedImage:
            return "unchecked";
        default: {
            std::string text{"state-image-"};
            text += std::to_string(stateImage);
            return text;
        }
    }
}

}  // namespace

ExitCode printRows(Arguments) {
    const HWND mainWindow = findMainWindow();
    if (!mainWindow) {
        complain("no main window");
        return kNotThere;
    }
    const HWND list = FindWindowExW(mainWindow, nullptr, WC_LISTVIEWW, nullptr);
    if (!list) {
        complain("no list in the main window");
        return kNotThere;
    }
    const std::optional<LRESULT> count = ask(list, LVM_GETITEMCOUNT, 0, 0);
    if (!count) {
        complain("the list does not answer");
        return kNotThere;
    }
    printLine("rows " + std::to_string(*count));
    for (LRESULT row = 0; row < *count; ++row) {
        const std::optional<LRESULT> state =
            ask(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
        if (!state) {
            complain("the list does not answer");
            return kNotThere;
        }
        const UINT stateImage = (static_cast<UINT>(*state) & LVIS_STATEIMAGEMASK) >> 12;
        printLine("row " + std::to_string(row) + ' ' + checkText(stateImage));
    }
    return kDone;
}

}  // namespace probe
