#include "desktop_host/console/command_syntax.h"

#include <algorithm>
#include <utility>

namespace desktop_console {

namespace {

using ElementKind = SyntaxElement::Kind;

SyntaxElement made(ElementKind kind, std::string label) {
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
        case ElementKind::Keyword:
            return element.label;
        case ElementKind::OneOf:
            return joined(element.parts, "|");
        case ElementKind::Optional:
            return "[" + joined(element.parts, " ") + "]";
        case ElementKind::Quoted:
            return "\"<" + element.label + ">\"";
        case ElementKind::Word:
        case ElementKind::Text:
        case ElementKind::Number:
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
    return std::all_of(form.begin(), form.end(), [](const SyntaxElement& element) {
        return element.kind == ElementKind::Optional;
    });
}

}  // namespace

namespace syntax {

SyntaxElement keyword(std::string word) {
    return made(ElementKind::Keyword, std::move(word));
}

SyntaxElement word(std::string label) {
    return made(ElementKind::Word, std::move(label));
}

SyntaxElement plainWord(std::string label) {
    SyntaxElement element = word(std::move(label));
    element.angled = false;
    return element;
}

SyntaxElement text(std::string label) {
    return made(ElementKind::Text, std::move(label));
}

SyntaxElement number(std::string label) {
    return made(ElementKind::Number, std::move(label));
}

SyntaxElement number(std::string label, std::int64_t lowest, std::int64_t highest) {
    SyntaxElement element = number(std::move(label));
    element.range = {lowest, highest};
    return element;
}

SyntaxElement quoted(std::string label) {
    return made(ElementKind::Quoted, std::move(label));
}

SyntaxElement oneOf(std::vector<SyntaxElement> parts) {
    return SyntaxElement{ElementKind::OneOf, {}, std::nullopt, std::move(parts)};
}

SyntaxElement optional(std::vector<SyntaxElement> parts) {
    return SyntaxElement{ElementKind::Optional, {}, std::nullopt, std::move(parts)};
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
