// The arguments of a console command as data: the forms a line may take after the command's
// name, each a sequence of keywords and placeholders. The command's usage line is made from it,
// and the console checks a line against it before the command runs: a command without forms
// takes nothing, one with a form that is optional throughout may take nothing, any other needs
// something. Whether the words given are ones the command can take (a keyword it knows, a number
// in its range, a path that leads somewhere) is the command's own check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop_console {

struct SyntaxElement {
    enum class Kind {
        Keyword,   // a word as written: "all"
        Word,      // one word: "<class>"
        Text,      // the rest of the line, spaces included: "<text>", "<path>"
        Number,    // a whole number: "<n>", "<milliseconds 0-60000>" when its range is fixed
        Quoted,    // a text in double quotes, which may hold spaces: "\"<title>\""
        OneOf,     // one of the parts: "left|right|double"
        Optional,  // the parts, or nothing: "[button \"<title>\"]"
    };
    Kind kind;
    std::string label;  // the keyword, or what the placeholder stands for
    std::optional<std::pair<std::int64_t, std::int64_t>> range;  // a number's, lowest and highest
    std::vector<SyntaxElement> parts;                            // of OneOf and Optional
    bool angled = true;  // a placeholder shown in angle brackets, as nearly all are
};

// One form of the arguments, its elements in the order typed.
using SyntaxForm = std::vector<SyntaxElement>;
// Every form a command's arguments may take; none for a command that takes nothing.
using Syntax = std::vector<SyntaxForm>;

// The elements, as the command table writes them: syntax::oneOf({keyword("on"), keyword("off")}).
namespace syntax {
SyntaxElement keyword(std::string word);
SyntaxElement word(std::string label);
// A word shown without angle brackets, as first-instance's "[name]".
SyntaxElement plainWord(std::string label);
SyntaxElement text(std::string label);
SyntaxElement number(std::string label);
SyntaxElement number(std::string label, std::int64_t lowest, std::int64_t highest);
SyntaxElement quoted(std::string label);
SyntaxElement oneOf(std::vector<SyntaxElement> parts);
SyntaxElement optional(std::vector<SyntaxElement> parts);
}  // namespace syntax

// "tray left|right|double", "registry sz|expand_sz <path> | registry dword <n> | ...": every
// form after the command's name, the forms apart by " | ".
std::string usageLine(const std::string& name, const Syntax& syntax);

// Whether the arguments (the line after the command's name, trimmed) have what the syntax needs:
// nothing for a command without forms, something unless a form is optional throughout.
bool fits(const Syntax& syntax, const std::string& arguments);

}  // namespace desktop_console
