// The host names the emulated desktop resolves itself, for the platform's network backends.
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
