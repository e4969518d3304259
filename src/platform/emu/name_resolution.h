// How the emulated desktop resolves host names, for the platform's own network backend (the
// libcurl transfer): a name mapped with control::mapHost goes to its address and port, as a hosts
// file would send it. On Windows the system's resolver does that much for WinHTTP.
#pragma once

#include <string>
#include <vector>

namespace emu {

struct HostMapping {
    std::string hostName;  // lower case
    std::string address;
    int port = 0;
};

std::vector<HostMapping> hostMappings();

}  // namespace emu
