#include "support/real_desktop.h"

#ifdef _WIN32
#include <string>
#include <vector>

#include "platform/win32.h"

namespace test_support {
namespace {

std::vector<std::string>& rememberedClasses() {
    static std::vector<std::string> classes;
    return classes;
}

BOOL CALLBACK destroyWindow(HWND window, LPARAM) {
    DestroyWindow(window);
    return TRUE;
}

}  // namespace

void rememberClass(const char* name) {
    UnregisterClassA(name, GetModuleHandleA(nullptr));
    rememberedClasses().emplace_back(name);
}

void leaveTheDesktopAsFound() {
    EnumThreadWindows(GetCurrentThreadId(), destroyWindow, 0);
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    CloseClipboard();
    for (const std::string& name : rememberedClasses()) {
        UnregisterClassA(name.c_str(), GetModuleHandleA(nullptr));
    }
    rememberedClasses().clear();
}

}  // namespace test_support
#endif
