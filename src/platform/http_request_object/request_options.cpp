#include "platform/http_request_object/request_options.h"

#include "platform/http_request_object/http_request_object.h"

namespace lornette::platform {

bool writeRequestOption(RequestOptions& options, std::int32_t index, std::int32_t value) {
    switch (index) {
        case request_option::sslErrorIgnoreFlags:
            if ((value & ~request_option::ignoreAllCertificateErrors) != 0) {
                return false;
            }
            options.ignoredCertificateErrors = value;
            return true;
        case request_option::enableRedirects:
            options.followRedirects = value != 0;
            return true;
        default:
            return false;
    }
}

}  // namespace lornette::platform
