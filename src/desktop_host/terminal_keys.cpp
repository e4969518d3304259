#include "desktop_host/terminal_keys.h"

#include <map>

namespace lornette {

namespace {

constexpr char kEscape = '\x1B';
constexpr char kBell = '\x07';
// Longer than any key a terminal sends: no more of a sequence is kept.
constexpr std::size_t kLongestSequence = 32;

bool isFinalByte(char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

bool isParameterOrIntermediate(char byte) {
    return byte >= 0x20 && byte <= 0x3F;
}

// The keys the line editor acts on, as terminals send them, and what it is given for each: the
// arrows in one form whatever mode the terminal is in, Home and End as Ctrl+A and Ctrl+E, the word
// moves of Ctrl or Alt with an arrow as Alt+B and Alt+F.
const std::map<std::string, std::string>& editingKeys() {
    static const std::map<std::string, std::string> keys{
        {"\033[A", "\033[A"},   {"\033OA", "\033[A"},   {"\033[B", "\033[B"},
        {"\033OB", "\033[B"},   {"\033[C", "\033[C"},   {"\033OC", "\033[C"},
        {"\033[D", "\033[D"},   {"\033OD", "\033[D"},   {"\033[H", "\001"},
        {"\033OH", "\001"},     {"\033[1~", "\001"},    {"\033[7~", "\001"},
        {"\033[F", "\005"},     {"\033OF", "\005"},     {"\033[4~", "\005"},
        {"\033[8~", "\005"},    {"\033[3~", "\033[3~"}, {"\033[1;5C", "\033f"},
        {"\033[1;3C", "\033f"}, {"\033[1;5D", "\033b"}, {"\033[1;3D", "\033b"},
    };
    return keys;
}

}  // namespace

std::string TerminalKeys::endSequence(std::string sequence) {
    state_ = State::Text;
    sequence_.clear();
    const auto key = editingKeys().find(sequence);
    return key != editingKeys().end() ? key->second : std::string();
}

std::string TerminalKeys::take(char byte) {
    switch (state_) {
        case State::Text:
            if (byte == kEscape) {
                state_ = State::Escape;
                sequence_.assign(1, kEscape);
                return {};
            }
            return std::string(1, byte);
        case State::Escape:
            if (byte == '[') {
                state_ = State::ControlSequence;
            } else if (byte == 'O') {
                state_ = State::ThreeByteKey;
            } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
                state_ = State::TextString;  // a title, a device control string, ...
            } else if (byte == kEscape) {
                return {};  // the first one stood alone
            } else {
                // Alt with a key, which the line editor knows as Meta; a control character after
                // a lone Escape is taken on its own.
                state_ = State::Text;
                sequence_.clear();
                return byte >= 0x20 && byte < 0x7F ? std::string{kEscape, byte}
                                                   : std::string(1, byte);
            }
            sequence_ += byte;
            return {};
        case State::ControlSequence:
        case State::ThreeByteKey:
            if (isFinalByte(byte)) {
                return endSequence(sequence_ + byte);
            }
            if (state_ == State::ControlSequence && isParameterOrIntermediate(byte)) {
                // One that runs on is no key, but it is swallowed whole all the same.
                if (sequence_.size() < kLongestSequence) {
                    sequence_ += byte;
                }
                return {};
            }
            // Broken off: the sequence is dropped, the byte taken afresh.
            state_ = State::Text;
            sequence_.clear();
            return take(byte);
        case State::TextString:
            if (byte == kBell) {
                state_ = State::Text;
            } else if (byte == kEscape) {
                state_ = State::StringEscape;
            }
            return {};
        case State::StringEscape:
            if (byte == '\\') {
                state_ = State::Text;
                return {};
            }
            // The string ended without its terminator: the escape begins something new.
            state_ = State::Escape;
            sequence_.assign(1, kEscape);
            return take(byte);
    }
    return {};
}

}  // namespace lornette
