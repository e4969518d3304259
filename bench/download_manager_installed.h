// The desktop as the program's user has it before a benchmark starts the program: the download
// manager installed and the first-run notice shown before, so that no notice comes up.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "download/download_manager.h"
#include "platform/emu/control.h"

namespace bench_support {

inline void installDownloadManagerAsItsUserHasIt() {
    const std::string path = "C:\\Program Files\\IDM\\IDMan.exe";
    std::vector<std::uint8_t> value(path.begin(), path.end());
    value.push_back(0);
    emu::control::setRegistryValue(lornette::downloadManager::registryHive(),
                                   lornette::downloadManager::kRegistryKey, "", REG_SZ, value);
    std::ofstream(emu::control::hostPath(std::string("C:\\Users\\User\\Documents\\") +
                                         lornette::kMarkerFileName));
}

}  // namespace bench_support
