// The bytes a terminal sends for what a person types or pastes, cleaned before the line editor
// sees them: the editing keys pass (arrows, Home, End, Delete, the Alt+letter word moves), every
// other escape sequence (colours and titles in pasted text, keys the line editor has no use for)
// is dropped whole, so that nothing of it lands in the line.
#pragma once

#include <string>

namespace lornette {

class TerminalKeys {
  public:
    // Takes the next byte read from the terminal; returns what of the input is complete and goes
    // on to the line editor (often nothing while a sequence is open, a key's bytes once it ends).
    std::string take(char byte);

  private:
    enum class State { Text, Escape, ControlSequence, ThreeByteKey, TextString, StringEscape };
    std::string endSequence(std::string sequence);

    State state_ = State::Text;
    std::string sequence_;  // the bytes of the escape sequence so far
};

}  // namespace lornette
