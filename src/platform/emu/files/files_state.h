// What the emulated desktop keeps of its files and registry: the host folder behind its drives,
// the environment, the registry with its open keys, the images CreateProcessA starts from the
// test side, and the host names it resolves itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/emu/api/windows_api.h"

namespace emu::detail {

struct RegistryValue {
    DWORD type = 0;
    std::vector<std::uint8_t> data;
};

// The environment a fresh desktop starts with, by lower-case name: the name as given and value.
std::map<std::string, std::pair<std::string, std::string>> defaultEnvironment();

struct FilesState {
    // The host folder that holds the drives, one folder a drive letter.
    std::string driveRoot;
    std::map<std::string, std::pair<std::string, std::string>> environment =
        defaultEnvironment();                                              // by lower-case name
    std::map<std::string, std::map<std::string, RegistryValue>> registry;  // by lower-case path
    std::map<HKEY, std::string> openKeys;
    std::vector<std::string> openedRegistryKeys;
    // Programs of the test side that CreateProcessA starts, by the lower-case host path.
    std::map<std::string, std::function<int()>> registeredImages;
    // Host names the desktop resolves itself, as a hosts file would: name (lower case) to
    // address and port.
    std::map<std::string, std::pair<std::string, int>> hostMappings;
};

}  // namespace emu::detail
