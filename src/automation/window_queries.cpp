#include "automation/window_queries.h"

namespace lornette {

namespace {

BOOL CALLBACK appendRecord(HWND window, LPARAM context) {
    auto& list = *reinterpret_cast<std::vector<WindowRecord>*>(context);
    WindowRecord& record = list.emplace_back();
    record.handle = window;
    record.processId = windowProcessId(window);
    record.threadId = windowThreadId(window);
    record.title = windowTitle(window);
    record.className = windowClassName(window);
    return TRUE;
}

}  // namespace

std::size_t enumerateWindows(std::vector<WindowRecord>& list) {
    EnumWindows(appendRecord, reinterpret_cast<LPARAM>(&list));
    return list.size();
}

DWORD windowProcessId(HWND window) {
    DWORD processId = 0;
    if (GetWindowThreadProcessId(window, &processId) == 0) {
        return 0;
    }
    return processId;
}

DWORD windowThreadId(HWND window) {
    return GetWindowThreadProcessId(window, nullptr);
}

std::string windowTitle(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) {
        return {};
    }
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(window, buffer.data(), length + 1);
    return buffer.c_str();
}

std::string windowClassName(HWND window) {
    char buffer[kClassNameBufferSize] = {};
    GetClassNameA(window, buffer, kClassNameBufferSize);
    return buffer;
}

HWND findWindow(HWND parent, HWND childAfter, const char* className, const char* title) {
    return FindWindowExA(parent, childAfter, className, title);
}

int windowVisible(HWND window) {
    return IsWindowVisible(window) != FALSE ? 1 : 0;
}

}  // namespace lornette
