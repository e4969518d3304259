// tips: the tooltip windows of the program's process, each with whether it shows and its text,
// one line of the text a line of output. The list's info tip is one of them while it shows.
#include <string>
#include <vector>

#include "probe.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace probe {

namespace {

// A tooltip's text from another process: WM_GETTEXT, which the platform carries across.
std::wstring textOf(HWND tip) {
    std::wstring text(static_cast<size_t>(INFOTIPSIZE) + 1, L'\0');
    const int length = GetWindowTextW(tip, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    return text;
}

}  // namespace

// "tip <hwnd> visible|hidden <lines>", then "tip-line <text>" for each line of its text. Exits 1
// when none of the program's tooltips shows.
ExitCode printTips(Arguments) {
    const HWND mainWindow = findMainWindow();
    if (!mainWindow) {
        complain("no main window");
        return kNotThere;
    }
    DWORD program = 0;
    GetWindowThreadProcessId(mainWindow, &program);
    bool shown = false;
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tip, &owner);
        if (owner != program) {
            continue;
        }
        const bool visible = IsWindowVisible(tip) != FALSE;
        shown = shown || visible;
        std::wstring text = textOf(tip);
        std::vector<std::wstring> lines;
        for (size_t start = 0;;) {
            const size_t end = text.find(L'\n', start);
            std::wstring line = text.substr(start, end == std::wstring::npos ? end : end - start);
            if (!line.empty() && line.back() == L'\r') {
                line.pop_back();
            }
            lines.push_back(line);
            if (end == std::wstring::npos) {
                break;
            }
            start = end + 1;
        }
        printLine("tip " + hwndText(tip) + (visible ? " visible " : " hidden ") +
                  std::to_string(text.empty() ? 0 : lines.size()));
        for (size_t line = 0; !text.empty() && line < lines.size(); ++line) {
            printLine("tip-line " + utf8(lines[line]));
        }
    }
    return shown ? kDone : kNotThere;
}

}  // namespace probe
