#include "platform/emu/command_line.h"

#include "common/cp936_bytes.h"

namespace emu {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }
    char peek(std::size_t ahead = 0) const {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }
    void skip(std::size_t count = 1) { position_ += count; }
    // Appends one character, both bytes of a double-byte one, to `out`.
    void copyCharacter(std::string& out) {
        out += text_[position_++];
        if (cp936::isWindowsLeadByte(out.back()) && !atEnd()) {
            out += text_[position_++];
        }
    }
    void skipBlanks() {
        while (!atEnd() && isBlank(peek())) {
            skip();
        }
    }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

std::string programName(Reader& reader) {
    std::string name;
    bool quoted = false;
    while (!reader.atEnd() && (quoted || !isBlank(reader.peek()))) {
        if (reader.peek() == '"') {
            quoted = !quoted;
            reader.skip();
        } else {
            reader.copyCharacter(name);
        }
    }
    return name;
}

std::string argument(Reader& reader) {
    std::string text;
    bool quoted = false;
    while (!reader.atEnd() && (quoted || !isBlank(reader.peek()))) {
        std::size_t backslashes = 0;
        while (reader.peek(backslashes) == '\\') {
            ++backslashes;
        }
        if (reader.peek(backslashes) != '"') {
            text.append(backslashes, '\\');
            reader.skip(backslashes);
            if (backslashes == 0) {
                reader.copyCharacter(text);
            }
            continue;
        }
        text.append(backslashes / 2, '\\');
        reader.skip(backslashes);
        if (backslashes % 2 == 1) {
            text += '"';
        } else if (quoted && reader.peek(1) == '"') {
            text += '"';
            reader.skip();
        } else {
            quoted = !quoted;
        }
        reader.skip();
    }
    return text;
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    Reader reader(commandLine);
    std::vector<std::string> arguments{programName(reader)};
    for (reader.skipBlanks(); !reader.atEnd(); reader.skipBlanks()) {
        arguments.push_back(argument(reader));
    }
    return arguments;
}

}  // namespace emu
