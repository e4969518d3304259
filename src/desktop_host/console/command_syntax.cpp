#include "desktop_host/console/command_syntax.h"

#include <algorithm>
#include <utility>

namespace desktop_console {

namespace {

using Kind = SyntaxElement::Kind;

SyntaxElement made(Kind kind, std::string label) {
    return SyntaxElement{kind, std::move(label), std::nullopt, {}};
}

std::string shown(const SyntaxElement& element);

std::string joined(const std::vector<SyntaxElement>& elements, const char* between) {
    std::string line;
    for (const SyntaxElement& element : elements) {
        line += (line.empty() ? "" : between) + shown(element);
    }
    return line;
}

std::string shown(const SyntaxElement& element) {
    switch (element.kind) {
        case Kind::Keyword:
            return element.label;
        case Kind::OneOf:
            return joined(element.parts, "|");
        case Kind::Optional:
            return "[" + joined(element.parts, " ") + "]";
        case Kind::Quoted:
            return "\"<" + element.label + ">\"";
        case Kind::Word:
        case Kind::Text:
        case Kind::Number:
            break;
    }
    std::string label = element.label;
    if (element.range) {
        label += " " + std::to_string(element.range->first) + "-" +
                 std::to_string(element.range->second);
    }
    return element.angled ? "<" + label + ">" : label;
}

bool optionalThroughout(const SyntaxForm& form) {
    return std::all_of(form.begin(), form.end(),
                       [](const SyntaxElement& element) { return element.kind == Kind::Optional; });
}

}  // namespace

namespace syntax {

SyntaxElement keyword(std::string word) {
    return made(Kind::Keyword, std::move(word));
}

SyntaxElement word(std::string label) {
    return made(Kind::Word, std::move(label));
}

SyntaxElement plainWord(std::string label) {
    SyntaxElement element = word(std::move(label));
    element.angled = false;
    return element;
}

SyntaxElement text(std::string label) {
    return made(Kind::Text, std::move(label));
}

SyntaxElement number(std::string label) {
    return made(Kind::Number, std::move(label));
}

SyntaxElement number(std::string label, std::int64_t lowest, std::int64_t highest) {
    SyntaxElement element = number(std::move(label));
    element.range = {lowest, highest};
    return element;
}

SyntaxElement quoted(std::string label) {
    return made(Kind::Quoted, std::move(label));
}

SyntaxElement oneOf(std::vector<SyntaxElement> parts) {
    return SyntaxElement{Kind::OneOf, {}, std::nullopt, std::move(parts)};
}

SyntaxElement optional(std::vector<SyntaxElement> parts) {
    return SyntaxElement{Kind::Optional, {}, std::nullopt, std::move(parts)};
}

}  // namespace syntax

std::string usageLine(const std::string& name, const Syntax& syntax) {
    if (syntax.empty()) {
        return name;
    }
    std::string line;
    for (const SyntaxForm& form : syntax) {
        line += (line.empty() ? "" : " | ") + name;
        if (!form.empty()) {
            line += " " + joined(form, " ");
        }
    }
    return line;
}

bool fits(const Syntax& syntax, const std::string& arguments) {
    if (syntax.empty()) {
        return arguments.empty();
    }
    return !arguments.empty() || std::any_of(syntax.begin(), syntax.end(), optionalThroughout);
}

}  // namespace desktop_console
