#include "platform/script_regexp/pattern_reader.h"

#include <algorithm>

#include "platform/script_regexp/case_folding.h"
#include "platform/script_regexp/pattern_units.h"

namespace lornette::script_regexp {
namespace {

// Counts and group numbers beyond this are read as this; PCRE2 refuses such counts anyway.
constexpr std::size_t largestNumber = 1'000'000;

}  // namespace

bool PatternReader::skip(char16_t unit) {
    if (!lookingAt(unit)) {
        return false;
    }
    ++position_;
    return true;
}

std::optional<std::size_t> PatternReader::number() {
    if (atEnd() || !isDecimalDigit(pattern_[position_])) {
        return std::nullopt;
    }
    std::size_t value = 0;
    while (!atEnd() && isDecimalDigit(pattern_[position_])) {
        value = std::min(value * 10 + (take() - u'0'), largestNumber);
    }
    return value;
}

char16_t PatternReader::legacyOctal(char16_t first) {
    unsigned value = first - u'0';
    const std::size_t maximumDigits = first <= u'3' ? 3 : 2;
    for (std::size_t digits = 1;
         digits < maximumDigits && !atEnd() && isOctalDigit(pattern_[position_]); ++digits) {
        value = value * 8 + (take() - u'0');
    }
    return static_cast<char16_t>(value);
}

std::optional<char16_t> PatternReader::hexDigits(std::size_t count) {
    if (position_ + count > pattern_.size()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const auto digit = hexValue(pattern_[position_ + index]);
        if (!digit) {
            return std::nullopt;
        }
        value = value * 16 + *digit;
    }
    position_ += count;
    return static_cast<char16_t>(value);
}

char16_t PatternReader::escapedUnit(char16_t letter) {
    switch (letter) {
        case u'f':
            return u'\f';
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        case u'v':
            return u'\v';
        case u'0':
            return legacyOctal(letter);
        case u'x':
            return hexDigits(2).value_or(letter);
        case u'u':
            return hexDigits(4).value_or(letter);
        case u'c':
            if (!atEnd() && isAsciiLetter(pattern_[position_])) {
                return static_cast<char16_t>(take() % 32);
            }
            --position_;  // a plain backslash, then the "c" on its own
            return u'\\';
        default:
            return letter;
    }
}

std::optional<PatternReader::ClassAtom> PatternReader::classAtom() {
    const char16_t unit = take();
    if (unit != u'\\') {
        return unit;
    }
    if (atEnd()) {
        return std::nullopt;
    }
    const char16_t letter = take();
    if (letter == u'b') {
        return char16_t{u'\b'};
    }
    if (auto units = classEscapeSet(letter)) {
        return std::move(*units);
    }
    if (letter >= u'1' && letter <= u'7') {
        return legacyOctal(letter);
    }
    return escapedUnit(letter);
}

namespace {

void addAtom(CodeUnitSet& members, const std::variant<char16_t, CodeUnitSet>& atom) {
    if (const char16_t* unit = std::get_if<char16_t>(&atom)) {
        members.add(*unit);
    } else {
        members.addAll(std::get<CodeUnitSet>(atom));
    }
}

// A range between two units; next to a set such as "\d" the hyphen is a member itself.
bool addRange(CodeUnitSet& members, const std::variant<char16_t, CodeUnitSet>& first,
              const std::variant<char16_t, CodeUnitSet>& last) {
    const char16_t* firstUnit = std::get_if<char16_t>(&first);
    const char16_t* lastUnit = std::get_if<char16_t>(&last);
    if (firstUnit && lastUnit) {
        if (*firstUnit > *lastUnit) {
            return false;
        }
        members.addRange(*firstUnit, *lastUnit);
        return true;
    }
    addAtom(members, first);
    members.add(u'-');
    addAtom(members, last);
    return true;
}

}  // namespace

std::optional<CodeUnitSet> PatternReader::characterClass(bool ignoreCase) {
    const bool negated = skip(u'^');
    CodeUnitSet members;
    while (!skip(u']')) {
        if (atEnd()) {
            return std::nullopt;
        }
        const auto first = classAtom();
        if (!first) {
            return std::nullopt;
        }
        if (lookingAt(u'-') && position_ + 1 < pattern_.size() && !lookingAt(u']', 1)) {
            ++position_;
            const auto last = classAtom();
            if (!last || !addRange(members, *first, *last)) {
                return std::nullopt;
            }
        } else {
            addAtom(members, *first);
        }
    }
    if (ignoreCase) {
        members = closeOverCase(members);
    }
    return negated ? members.complement() : members;
}

}  // namespace lornette::script_regexp
