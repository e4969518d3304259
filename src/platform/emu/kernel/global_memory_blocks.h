// The desktop's side of global memory, for the clipboard, which owns the blocks put on it. These
// take only the blocks' own lock, so they may be called with the desktop locked.
#pragma once

#include <optional>
#include <string>

#include "platform/emu/api/types.h"

namespace emu::detail {

// A fresh movable block holding the bytes.
HANDLE newGlobalBlock(const std::string& bytes);
bool globalBlockExists(HANDLE memory);
// The block's bytes; none when there is no such block.
std::optional<std::string> globalBlockBytes(HANDLE memory);
void freeGlobalBlock(HANDLE memory);

}  // namespace emu::detail
