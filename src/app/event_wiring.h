// What the main window's and the tray icon's events call in the features and the program.
#pragma once

#include <cstdint>

namespace lornette {

// Registers the main window's handlers; before the window is created.
void wireMainWindowEvents();

// The tray icon's event handler: a left click shows or hides the main window, a right click pops
// the tray menu up, and a restarted shell gets the icon back.
void onTrayEvent(std::int32_t code);

}  // namespace lornette
