// A fresh emulated desktop for every test. Built for Windows, the same tests run on the real
// desktop, and every test leaves it as it found it: no windows, classes or messages of its own.
#pragma once

#include <gtest/gtest.h>

#include "platform/win32.h"
#ifdef _WIN32
#include "support/real_desktop.h"
#else
#include "platform/emu/control.h"
#endif

namespace test_support {

#ifdef _WIN32
class EmulatedDesktopTest : public ::testing::Test {
  protected:
    void TearDown() override { leaveTheDesktopAsFound(); }
};
#else
class EmulatedDesktopTest : public ::testing::Test {
  protected:
    void SetUp() override { emu::control::reset(); }
    void TearDown() override { emu::control::reset(); }
};
#endif

// Registers a window class of the calling process with the given procedure.
inline void registerClass(const char* name, WNDPROC procedure) {
#ifdef _WIN32
    rememberClass(name);
#endif
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
}

// A top-level window of the calling thread, hidden unless the style says otherwise.
inline HWND createTopLevel(const char* className, const char* title, DWORD style = WS_POPUP,
                           RECT rect = {0, 0, 100, 100}) {
    return CreateWindowExA(0, className, title, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

inline HWND createChild(HWND parent, const char* className, const char* title, int id = 0,
                        RECT rect = {0, 0, 10, 10}, DWORD style = WS_CHILD | WS_VISIBLE) {
    return CreateWindowExA(0, className, title, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

// Columns of the given width at the end of a report-view list.
inline void insertListColumns(HWND list, int count, int width) {
    for (int column = 0; column < count; ++column) {
        LVCOLUMNA definition{};
        definition.mask = LVCF_WIDTH;
        definition.cx = width;
        SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&definition));
    }
}

}  // namespace test_support
