// The main window: its layout, its handles, its event bindings and its creation.
#pragma once

#include "platform/win32.h"

namespace lornette {

inline constexpr const char* kMainWindowClassName = "LornetteMainWindow";
inline constexpr const char* kMainWindowCaption = "Lornette";
inline constexpr int kMainWindowWidth = 320;
inline constexpr int kMainWindowHeight = 332;

inline constexpr int kResultListId = 101;
inline constexpr int kDownloadButtonId = 102;
inline constexpr UINT_PTR kAutomationTimerId = 1;
inline constexpr UINT kAutomationIntervalMs = 1000;
// Gives the GUI thread its next turn to append rows once its queue's input, paint and ticks are
// served.
inline constexpr UINT_PTR kAppendRowsTimerId = 2;

// Commands of the two popup menus.
inline constexpr UINT kShowCommand = 201;
inline constexpr UINT kCloseCommand = 202;
inline constexpr UINT kTickAllCommand = 203;
inline constexpr UINT kUntickAllCommand = 204;

// The main window and its button; none before the window exists. The list's handle is the
// result list's (result_list.h).
extern HWND mainWindow;
extern HWND downloadButton;

// What the window's events call beyond the window itself. The program sets them before it
// creates the window; an unset one does nothing.
struct MainWindowHandlers {
    // Once, when the window and its controls exist, still hidden, and the timer runs.
    void (*created)() = nullptr;
    // Each tick of the one-second timer.
    void (*timerTick)() = nullptr;
    void (*closeChosen)() = nullptr;
    void (*tickAllChosen)() = nullptr;
    void (*untickAllChosen)() = nullptr;
    void (*downloadClicked)() = nullptr;
    // As the window is destroyed.
    void (*destroyed)() = nullptr;
    // When the session ends (log-off, shut-down), after the window agreed to it.
    void (*sessionEnding)() = nullptr;
};
extern MainWindowHandlers mainWindowHandlers;

// Registers the window class and creates the main window, hidden and centred on the screen.
// Its creation handler has run by the time this returns.
HWND createMainWindow(HINSTANCE instance);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the result list and the download button in the main window.
void createMainWindowControls(HWND window, HINSTANCE instance);

}  // namespace lornette
