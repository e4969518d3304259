#include "platform/script_regexp/pattern_units.h"

#include <string>

namespace lornette::script_regexp {
namespace {

CodeUnitSet digitUnits() {
    CodeUnitSet units;
    units.addRange(u'0', u'9');
    return units;
}

CodeUnitSet spaceUnits() {
    CodeUnitSet units;
    units.addRange(u'\t', u'\r');  // tab, line feed, vertical tab, form feed, carriage return
    units.add(u' ');
    return units;
}

CodeUnitSet wordUnits() {
    CodeUnitSet units = digitUnits();
    units.addRange(u'A', u'Z');
    units.addRange(u'a', u'z');
    units.add(u'_');
    return units;
}

std::u16string hexEscape(char16_t unit) {
    constexpr std::u16string_view digits = u"0123456789abcdef";
    std::u16string text = u"\\x{";
    bool leading = true;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const char16_t digit = digits[(unit >> shift) & 0xF];
        if (leading && digit == u'0' && shift > 0) {
            continue;
        }
        leading = false;
        text += digit;
    }
    text += u'}';
    return text;
}

}  // namespace

bool isDecimalDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

bool isOctalDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'7';
}

bool isAsciiLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

std::optional<unsigned> hexValue(char16_t unit) {
    if (isDecimalDigit(unit)) {
        return unit - u'0';
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return std::nullopt;
}

std::optional<CodeUnitSet> classEscapeSet(char16_t letter) {
    switch (letter) {
        case u'd':
            return digitUnits();
        case u'D':
            return digitUnits().complement();
        case u's':
            return spaceUnits();
        case u'S':
            return spaceUnits().complement();
        case u'w':
            return wordUnits();
        case u'W':
            return wordUnits().complement();
        default:
            return std::nullopt;
    }
}

std::u16string decimal(std::size_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string unitText(char16_t unit) {
    if (isAsciiLetter(unit) || isDecimalDigit(unit)) {
        return std::u16string(1, unit);
    }
    return hexEscape(unit);
}

std::u16string setText(const CodeUnitSet& units) {
    if (units.empty()) {
        return u"(?!)";
    }
    if (units.full()) {
        return u"[\\x{0}-\\x{ffff}]";
    }
    const auto members = units.ranges();
    const auto nonMembers = units.complement().ranges();
    const bool negate = nonMembers.size() < members.size();
    std::u16string text = negate ? u"[^" : u"[";
    for (const auto& [first, last] : negate ? nonMembers : members) {
        text += hexEscape(first);
        if (last != first) {
            text += u'-';
            text += hexEscape(last);
        }
    }
    text += u']';
    return text;
}

std::size_t countCaptureGroups(std::u16string_view pattern) {
    std::size_t groups = 0;
    bool inClass = false;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        const char16_t unit = pattern[index];
        if (unit == u'\\') {
            ++index;
        } else if (inClass) {
            inClass = unit != u']';
        } else if (unit == u'[') {
            inClass = true;
        } else if (unit == u'(' && (index + 1 == pattern.size() || pattern[index + 1] != u'?')) {
            ++groups;
        }
    }
    return groups;
}

}  // namespace lornette::script_regexp
