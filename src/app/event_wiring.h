// What the main window's and the tray icon's events call in the features and the program.
#pragma once

#include <cstdint>

#include "app/program_state.h"
#include "automation/message_pump.h"

namespace lornette {

// Registers the main window's handlers, each on the state of the run; before the window is
// created.
void wireMainWindowEvents(ProgramState& state);

// The tray icon's event handler on the main window: a left click shows or hides it, a right click
// pops the tray menu up, and a restarted shell gets the icon back.
void onTrayEvent(HWND mainWindow, std::int32_t code);

// The program's pre-translation (preTranslateMessage) for the waits that dispatch messages.
PreTranslate programPreTranslation(const ProgramState& state);

}  // namespace lornette
