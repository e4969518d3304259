// The options a request object takes through its "Option" member, kept alike by every backend.
#pragma once

#include <cstdint>

namespace lornette::platform {

struct RequestOptions {
    bool followRedirects = true;
    std::int32_t ignoredCertificateErrors = 0;
};

// Takes `value` for the option `index` (request_option); false, changing nothing, for an option
// the object does not have or a value it refuses.
bool writeRequestOption(RequestOptions& options, std::int32_t index, std::int32_t value);

}  // namespace lornette::platform
