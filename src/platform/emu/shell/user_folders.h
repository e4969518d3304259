// The user's profile on the desktop's drives: its documents, downloads and local application data
// folders.
#pragma once

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// A user's profile holds its folders from the start, as on Windows: makes them on the drives.
void makeUserFolders(Desktop& desktop);

}  // namespace emu::detail
