// What the program keeps for its whole life and what it keeps it in: the main window's handles
// (main_window.h), the download manager's path (download_manager.h) and the tray icon. All of
// it belongs to the GUI thread, except that worker threads reach the main window and its list
// through the platform's window calls.
#pragma once

#include <memory>

#include "app/main_window/main_window.h"
#include "download/download_manager.h"
#include "tray/tray_icon.h"

namespace lornette {

// The one notification-area icon, created at process start and destroyed at its end.
extern std::unique_ptr<TrayIcon> trayIcon;

}  // namespace lornette
