// Conversions and printing shared by the commands.
#include <charconv>
#include <cstdio>
#include <string>

#include "probe.h"

namespace probe {

namespace {

// The program's main window: its class and caption are fixed in src/main_window/main_window.h.
constexpr wchar_t kMainWindowClass[] = L"LornetteMainWindow";
constexpr wchar_t kMainWindowTitle[] = L"Lornette";

void writeTo(DWORD standardHandle, std::string_view line) {
    std::string text{line};
    text += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(standardHandle), text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
}

}  // namespace

std::string utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int wideLength = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, result.data(), length, nullptr,
                        nullptr);
    return result;
}

// Written straight to the handle, not through the C runtime: no buffer to lose, and no text mode
// turning a line feed into a carriage return and a line feed.
void printLine(std::string_view line) {
    writeTo(STD_OUTPUT_HANDLE, line);
}
void complain(std::string_view line) {
    writeTo(STD_ERROR_HANDLE, line);
}

OwnedHandle openFile(const std::wstring& path, DWORD access, DWORD disposition) {
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return OwnedHandle{file == INVALID_HANDLE_VALUE ? nullptr : file};
}

void writeLine(HANDLE file, std::string line) {
    line += '\n';
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

ExitCode closeAndAwait(HWND window, std::string_view what) {
    constexpr DWORD kStopWaitMs = 5000;
    constexpr DWORD kStopPollMs = 50;
    if (!window) {
        complain("no " + std::string{what});
        return kNotThere;
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    for (DWORD waited = 0; IsWindow(window) && waited < kStopWaitMs; waited += kStopPollMs) {
        Sleep(kStopPollMs);
    }
    if (IsWindow(window)) {
        complain("the " + std::string{what} + " did not close");
        return kNotThere;
    }
    printLine("stopped " + hwndText(window));
    return kDone;
}

std::string hwndText(HWND window) {
    char text[24];
    std::snprintf(text, sizeof(text), "0x%08llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

std::string classNameOf(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return utf8({name, static_cast<size_t>(length > 0 ? length : 0)});
}

std::string titleOf(HWND window) {
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, title.data(), static_cast<int>(title.size()));
    title.resize(static_cast<size_t>(length > 0 ? length : 0));
    return utf8(title);
}

// An empty title leaves no trailing blank, so a script can read the class as the last field.
std::string describe(HWND window) {
    std::string text = hwndText(window) + ' ' + classNameOf(window);
    if (const std::string title = titleOf(window); !title.empty()) {
        text += ' ' + title;
    }
    return text;
}

HWND findMainWindow() {
    return FindWindowW(kMainWindowClass, kMainWindowTitle);
}

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

bool parseInteger(const std::wstring& text, int& value) {
    const std::string digits = utf8(text);
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return !digits.empty() && error == std::errc{} && stop == end;
}

}  // namespace probe
