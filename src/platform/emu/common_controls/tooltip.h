// The tooltip control ("tooltips_class32"), as far as a list's info tips use it: a top-most popup
// that takes no activation, below the cursor and as large as its text's lines.
#pragma once

#include <string>

#include "platform/emu/api/windows_api.h"

namespace emu::detail {

// Shows `text` in `tooltip` below the cursor; a tooltip owned by `owner`'s top-level window is
// made first when `tooltip` is none or gone. Returns the tooltip that shows.
HWND showTooltip(HWND tooltip, HWND owner, const std::string& text, POINT cursor);
void hideTooltip(HWND tooltip);

}  // namespace emu::detail
