// What the program keeps for its whole life beside the main window's handles (main_window.h) and
// the download manager's path (download_manager.h): the tray icon, which belongs to the GUI thread.
#pragma once

#include <memory>

#include "tray/tray_icon.h"

namespace lornette {

// The one notification-area icon, created at process start and destroyed at its end.
extern std::unique_ptr<TrayIcon> trayIcon;

}  // namespace lornette
