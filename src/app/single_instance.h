// Only one instance of the program runs at a time. The first one holds a named event for its
// whole life; a later start finds the event, brings the running instance's window forward when it
// is shown, and ends.
#pragma once

#include <string>

#include "app/program_state.h"
#include "automation/message_pump.h"
#include "platform/win32.h"

namespace lornette {

// Returns only when no other instance holds the named event; otherwise the program ends with
// exit code 0 before anything else of the start-up has happened.
void ensureSingleInstance(ProgramState& state, const std::string& eventName);

// The first visible top-level window of the process found within `budgetMs`, handling this
// thread's messages, after their turn with `preTranslate`, while it looks; none otherwise.
HWND findProcessWindow(DWORD processId, DWORD budgetMs, const PreTranslate& preTranslate = {});

// Restores the window when minimised, then puts it at the top and activates it.
void activateWindow(HWND window);

}  // namespace lornette
