// The platform's upper-case mapping of one UTF-16 unit, which the script engine's case folding
// builds on: ICU's on the emulated desktop, Windows' own on Windows.
#pragma once

#include <optional>

namespace lornette::script_regexp {

// The unit's upper case when that is a single unit; no value when it maps to more than one unit
// or cannot be mapped.
std::optional<char16_t> singleUnitUpperCase(char16_t unit);

}  // namespace lornette::script_regexp
