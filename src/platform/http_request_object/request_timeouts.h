// The four time-outs of a request object, as the Windows object takes them: milliseconds, with
// 0 and -1 meaning no limit.
#pragma once

#include <cstdint>

namespace lornette::platform {

struct RequestTimeouts {
    std::int32_t resolveMilliseconds = 0;
    std::int32_t connectMilliseconds = 60000;
    std::int32_t sendMilliseconds = 30000;
    std::int32_t receiveMilliseconds = 30000;
};

// Every value is 0, -1 or positive.
bool areValidTimeouts(const RequestTimeouts& timeouts);

// Keeps `given` in `kept` when the values are valid; false, changing nothing, otherwise.
bool takeTimeouts(RequestTimeouts& kept, const RequestTimeouts& given);

}  // namespace lornette::platform
