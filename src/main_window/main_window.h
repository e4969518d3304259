// The main window: its layout, its handles, its event bindings and its creation.
#pragma once

#include <functional>

#include "main_window/result_list.h"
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

// What the window's events call beyond the window itself. The program sets them before it
// creates the window; an unset one does nothing.
struct MainWindowHandlers {
    // Once, when the window and its controls exist, still hidden, and the timer runs.
    std::function<void()> created;
    // Each tick of the one-second timer.
    std::function<void()> timerTick;
    std::function<void()> closeChosen;
    std::function<void()> tickAllChosen;
    std::function<void()> untickAllChosen;
    std::function<void()> downloadClicked;
    // As the window is destroyed.
    std::function<void()> destroyed;
    // When the session ends (log-off, shut-down), after the window agreed to it.
    std::function<void()> sessionEnding;
};

// The main window's own record, which its window procedure finds by the window's handle; the
// program keeps it for the whole run (app/program_state.h).
struct MainWindow {
    // The window and its button; none before the window exists.
    HWND handle = nullptr;
    HWND downloadButton = nullptr;
    resultList::ResultList list;
    MainWindowHandlers handlers;
    // The record of the program that the window belongs to, for what its handlers reach.
    void* program = nullptr;
};

// Registers the window class and creates the main window of `record`, hidden and centred on the
// screen. Its creation handler has run by the time this returns.
HWND createMainWindow(HINSTANCE instance, MainWindow& record);

// The record of a window that createMainWindow made; on the window's own thread.
MainWindow& mainWindowOf(HWND window);

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the result list and the download button in the main window.
void createMainWindowControls(MainWindow& window, HINSTANCE instance);

}  // namespace lornette
