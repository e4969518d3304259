#include "platform/script_regexp/case_mapping.h"

#include <unicode/ustring.h>

#include <array>

namespace lornette::script_regexp {

std::optional<char16_t> singleUnitUpperCase(char16_t unit) {
    std::array<UChar, 4> upper{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strToUpper(upper.data(), static_cast<int32_t>(upper.size()), &unit, 1, "", &status);
    if (U_FAILURE(status) || length != 1) {
        return std::nullopt;
    }
    return upper[0];
}

}  // namespace lornette::script_regexp
