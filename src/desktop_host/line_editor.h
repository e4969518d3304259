// Lines typed at a terminal, with editing and a history of the session's lines (libedit, the
// BSD-licensed line editor Debian ships as libedit-dev): the arrow keys move in the line and reach
// earlier lines instead of reaching the console as escape sequences.
#pragma once

#include <string>

namespace lornette {

// Shows the prompt and reads one edited line; false at the end of input (Ctrl+D).
bool editedLine(const char* prompt, std::string& line);

}  // namespace lornette
