// Host names mapped to local addresses, as a hosts file maps them.
#include "platform/emu/name_resolution.h"

#include "platform/emu/desktop/desktop.h"

using namespace emu::detail;

namespace emu {

std::vector<HostMapping> hostMappings() {
    Lock lock = lockDesktop();
    std::vector<HostMapping> mappings;
    for (const auto& [name, target] : Desktop::instance().files.hostMappings) {
        mappings.push_back({name, target.first, target.second});
    }
    return mappings;
}

}  // namespace emu

namespace emu::control {

void mapHost(const std::string& hostName, const std::string& address, int port) {
    Lock lock = lockDesktop();
    Desktop::instance().files.hostMappings[lowerAscii(hostName)] = {address, port};
}

}  // namespace emu::control
