// Where the desktop's drives lie on the host, and the registry's names for keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// Puts fresh files and registry in place, on a fresh host folder of the desktop's own for the
// drives (the one it made before is removed).
void setUpFiles(Desktop& desktop);
// From now on the drives lie in a host folder that the desktop did not make and never removes.
void useDriveRoot(Desktop& desktop, const std::string& hostFolder);
// Removes the host folder the desktop made for its drives.
void removeDesktopFiles();
// Where a Windows path lies on the host; relative paths start from the process's directory.
std::string toHostPath(Desktop& desktop, const ProcessRecord& process, std::string_view path);
// The registry's name for a key: its hive and path, lower case.
std::string registryPath(HKEY hive, std::string_view key);

}  // namespace emu::detail
