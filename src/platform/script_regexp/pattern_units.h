// The units of the script engine's pattern language, and how PCRE2 is told about them: one unit
// or a whole set of units as PCRE2 pattern text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script_regexp/code_unit_set.h"

namespace lornette::script_regexp {

bool isDecimalDigit(char16_t unit);
bool isOctalDigit(char16_t unit);
bool isAsciiLetter(char16_t unit);
std::optional<unsigned> hexValue(char16_t unit);

// The sets of "\d", "\D", "\s", "\S", "\w" and "\W". Each is closed under case folding already.
std::optional<CodeUnitSet> classEscapeSet(char16_t letter);

std::u16string decimal(std::size_t value);
// One unit as PCRE2 reads it literally.
std::u16string unitText(char16_t unit);
// A PCRE2 class with exactly these members, in whichever of the plain or the negated form is
// shorter. Its members are closed under case folding, so PCRE2's own folding adds nothing.
std::u16string setText(const CodeUnitSet& units);

// The number of capturing groups the pattern opens.
std::size_t countCaptureGroups(std::u16string_view pattern);

}  // namespace lornette::script_regexp
