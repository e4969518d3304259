#include "platform/http_request_object/request_timeouts.h"

#include <initializer_list>

namespace lornette::platform {

bool areValidTimeouts(const RequestTimeouts& timeouts) {
    for (const std::int32_t value : {timeouts.resolveMilliseconds, timeouts.connectMilliseconds,
                                     timeouts.sendMilliseconds, timeouts.receiveMilliseconds}) {
        if (value < -1) {
            return false;
        }
    }
    return true;
}

bool takeTimeouts(RequestTimeouts& kept, const RequestTimeouts& given) {
    if (!areValidTimeouts(given)) {
        return false;
    }
    kept = given;
    return true;
}

}  // namespace lornette::platform
