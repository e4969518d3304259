#include "support/windows_arguments.h"

namespace fuzz_support {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ >= text_.size(); }
    // The byte `ahead` bytes on, or a zero byte past the end.
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    void skip(std::size_t count = 1) { at_ += count; }
    void copyCharacter(std::string& out) {
        const std::size_t bytes = cp936CharacterBytes(text_, at_);
        out.append(text_.substr(at_, bytes));
        at_ += bytes;
    }
    void skipBlanks() {
        while (!atEnd() && isBlank(peek())) {
            skip();
        }
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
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

std::optional<std::string> argument(Reader& reader) {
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
            return std::nullopt;
        } else {
            quoted = !quoted;
        }
        reader.skip();
    }
    return text;
}

}  // namespace

std::size_t cp936CharacterBytes(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x81 || lead > 0xFE || at + 1 >= text.size()) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    return second >= 0x40 && second <= 0xFE && second != 0x7F ? 2 : 1;
}

std::optional<std::vector<std::string>> splitWindowsArguments(std::string_view commandLine) {
    Reader reader(commandLine);
    std::vector<std::string> arguments{programName(reader)};
    for (reader.skipBlanks(); !reader.atEnd(); reader.skipBlanks()) {
        auto next = argument(reader);
        if (!next) {
            return std::nullopt;
        }
        arguments.push_back(std::move(*next));
    }
    return arguments;
}

}  // namespace fuzz_support
