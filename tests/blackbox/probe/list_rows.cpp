// rows: the result list's rows and their check boxes, read from the program's own list control.
// check-box: where on the screen a row's check box lies.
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

HWND findResultList() {
    const HWND mainWindow = findMainWindow();
    if (!mainWindow) {
        complain("no main window");
        return nullptr;
    }
    const HWND list = FindWindowExW(mainWindow, nullptr, WC_LISTVIEWW, nullptr);
    if (!list) {
        complain("no list in the main window");
    }
    return list;
}

}  // namespace

ExitCode printRows(Arguments) {
    const HWND list = findResultList();
    if (!list) {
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

// check-box <row>: the screen point in the middle of the row's check box, which stands at the
// left of the row's first column. Found with calls that pass no pointer: the rows lie under the
// list's header, each the height of the list's shown part divided by the rows it shows whole,
// which is at most a pixel more than a row's height for each row that shows.
ExitCode printCheckBox(Arguments arguments) {
    int row = 0;
    if (!parseInteger(arguments[0], row) || row < 0) {
        complain("usage: lornette_probe check-box <row>");
        return kBadUsage;
    }
    const HWND list = findResultList();
    const HWND header = list ? FindWindowExW(list, nullptr, WC_HEADERW, nullptr) : nullptr;
    RECT client{};
    RECT headerRect{};
    const std::optional<LRESULT> perPage =
        list ? ask(list, LVM_GETCOUNTPERPAGE, 0, 0) : std::nullopt;
    if (!header || !perPage || *perPage <= row || !GetClientRect(list, &client) ||
        !GetWindowRect(header, &headerRect)) {
        complain("no such row shows in the list");
        return kNotThere;
    }
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    const int shownHeight = origin.y + client.bottom - headerRect.bottom;
    const int rowHeight = shownHeight / static_cast<int>(*perPage);
    constexpr int kCheckBoxMiddle = 10;
    printLine("check-box " + std::to_string(origin.x + kCheckBoxMiddle) + ' ' +
              std::to_string(headerRect.bottom + row * rowHeight + rowHeight / 2));
    return kDone;
}

}  // namespace probe
