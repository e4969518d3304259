#include "platform/script_regexp/case_mapping.h"
#include "platform/win32.h"

#include <array>

namespace lornette::script_regexp {

std::optional<char16_t> singleUnitUpperCase(char16_t unit) {
    // The locale-independent mapping: the script engine's comparison does not change with the
    // user's language.
    const auto source = static_cast<WCHAR>(unit);
    std::array<WCHAR, 4> upper{};
    const int length = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, &source, 1, upper.data(),
                                    static_cast<int>(upper.size()));
    if (length != 1) {
        return std::nullopt;
    }
    return static_cast<char16_t>(upper[0]);
}

}  // namespace lornette::script_regexp
