// Reads the script engine's pattern language unit by unit: its numbers, its character escapes and
// its character classes, each taken as the script engine takes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/script_regexp/code_unit_set.h"

namespace lornette::script_regexp {

class PatternReader {
  public:
    explicit PatternReader(std::u16string_view pattern) : pattern_(pattern) {}

    bool atEnd() const { return position_ >= pattern_.size(); }
    bool lookingAt(char16_t unit, std::size_t ahead = 0) const {
        return position_ + ahead < pattern_.size() && pattern_[position_ + ahead] == unit;
    }
    char16_t take() { return pattern_[position_++]; }
    bool skip(char16_t unit);
    std::size_t position() const { return position_; }
    void rewindTo(std::size_t position) { position_ = position; }

    // A decimal number, capped where counts stop mattering; none without a digit.
    std::optional<std::size_t> number();
    // Up to three octal digits, the first already taken, for a value of at most 0377.
    char16_t legacyOctal(char16_t first);
    // The unit a character escape stands for, the backslash and `letter` already taken; an escape
    // without a meaning of its own stands for its letter.
    char16_t escapedUnit(char16_t letter);
    // The members of a character class, its "[" already taken, up to and with its "]"; none when
    // the class is malformed. Negated and closed under case folding as the class asks.
    std::optional<CodeUnitSet> characterClass(bool ignoreCase);

  private:
    // A class atom is one unit or, for "\d" and its kin, a whole set.
    using ClassAtom = std::variant<char16_t, CodeUnitSet>;

    std::optional<char16_t> hexDigits(std::size_t count);
    std::optional<ClassAtom> classAtom();

    std::u16string_view pattern_;
    std::size_t position_ = 0;
};

}  // namespace lornette::script_regexp
