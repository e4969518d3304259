// The program's state: one record, made as a run starts and gone as it ends, on the GUI thread
// that runs it. Each procedure is handed the part it needs; window procedures find their part by
// their window (main_window.h, clipboard_watcher.h, tray_icon.h), and the main window's record
// leads back here.
#pragma once

#include <memory>
#include <string>

#include "clipboard/clipboard_watcher.h"
#include "common/thread_checks.h"
#include "main_window/main_window.h"
#include "tray/tray_icon.h"

namespace lornette {

struct ProgramState {
    GuiThread guiThread;
    MainWindow mainWindow;
    clipboardWatcher::Watcher watcher;
    // The download manager's command path, read at start (download_manager.h); empty when unknown.
    std::string downloaderPath;
    // The one notification-area icon, created before the main window and destroyed at the end.
    std::unique_ptr<TrayIcon> trayIcon;
};

// The state of the run whose main window `mainWindow` is.
ProgramState& programOf(HWND mainWindow);

}  // namespace lornette
