// What a window says about itself: its text, class name, thread and process, window longs and
// properties.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace {

int copyText(const std::string& text, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    const int length = std::min(static_cast<int>(text.size()), bufferSize - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

// Windows of the calling process answer text questions through their procedures; windows of
// other processes are read directly, as the real system does.
bool askProcedure(Desktop& desktop, const Lock& lock, const WindowRecord& record) {
    return record.thread->process == desktop.currentThread(lock).process;
}

}  // namespace

int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return copyText("", buffer, bufferSize);
    }
    if (askProcedure(desktop, lock, *record)) {
        lock.unlock();
        return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize),
                                             reinterpret_cast<LPARAM>(buffer)));
    }
    return copyText(record->text, buffer, bufferSize);
}

int GetWindowTextLengthA(HWND window) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return 0;
    }
    if (askProcedure(desktop, lock, *record)) {
        lock.unlock();
        return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
    }
    return static_cast<int>(record->text.size());
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    return static_cast<BOOL>(SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetClassNameA(HWND window, LPSTR buffer, int bufferSize) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    return record == nullptr ? 0 : copyText(record->windowClass->name, buffer, bufferSize);
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr) {
        return 0;
    }
    if (processId != nullptr) {
        *processId = record->thread->process->id;
    }
    return record->thread->id;
}

// --- Window longs and properties ---------------------------------------------------------------

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    WindowRecord* record = findWindowOrFail(desktop, self, window);
    if (record == nullptr) {
        return 0;
    }
    if (record->thread->process != self.process) {
        self.lastError = ERROR_ACCESS_DENIED;
        return 0;
    }
    LONG_PTR previous = 0;
    switch (index) {
        case GWLP_WNDPROC:
            previous = reinterpret_cast<LONG_PTR>(record->procedure);
            record->procedure = reinterpret_cast<WNDPROC>(value);
            break;
        case GWL_STYLE:
            previous = static_cast<LONG_PTR>(record->style);
            record->style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            previous = static_cast<LONG_PTR>(record->exStyle);
            record->exStyle = static_cast<DWORD>(value);
            break;
        case GWLP_USERDATA:
            previous = record->userData;
            record->userData = value;
            break;
        case GWLP_ID:
            previous = record->id;
            record->id = value;
            break;
        default:
            self.lastError = ERROR_INVALID_PARAMETER;
            return 0;
    }
    self.lastError = ERROR_SUCCESS;
    return previous;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    Lock lock = lockDesktop();
    const WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr) {
        return 0;
    }
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(record->procedure);
        case GWL_STYLE:
            return static_cast<LONG_PTR>(record->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(record->exStyle);
        case GWLP_USERDATA:
            return record->userData;
        case GWLP_ID:
            return record->id;
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(record->instance);
        default:
            return 0;
    }
}

namespace {

// Property names are atoms, so they compare without regard to ASCII case.
auto findProperty(WindowRecord& record, LPCSTR name) {
    return std::find_if(
        record.properties.begin(), record.properties.end(),
        [&](const auto& property) { return equalIgnoringAsciiCase(property.first, name); });
}

}  // namespace

BOOL SetPropA(HWND window, LPCSTR name, HANDLE value) {
    Lock lock = lockDesktop();
    WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr || name == nullptr) {
        return FALSE;
    }
    if (auto found = findProperty(*record, name); found != record->properties.end()) {
        found->second = value;
    } else {
        record->properties.emplace_back(name, value);
    }
    return TRUE;
}

HANDLE GetPropA(HWND window, LPCSTR name) {
    Lock lock = lockDesktop();
    WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr || name == nullptr) {
        return nullptr;
    }
    const auto found = findProperty(*record, name);
    return found != record->properties.end() ? found->second : nullptr;
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
    Lock lock = lockDesktop();
    WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr || name == nullptr) {
        return nullptr;
    }
    const auto found = findProperty(*record, name);
    if (found == record->properties.end()) {
        return nullptr;
    }
    const HANDLE value = found->second;
    record->properties.erase(found);
    return value;
}
