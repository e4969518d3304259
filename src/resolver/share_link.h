// A share link found on the clipboard: the share id and its extraction code.
#pragma once

#include <string>

namespace lornette {

struct ShareLink {
    std::string shareId;
    // Empty when the link carries none.
    std::string extractionCode;
};

}  // namespace lornette
