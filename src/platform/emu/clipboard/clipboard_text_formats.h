// The text formats the system makes from one another: when only one of CF_TEXT (ANSI code page
// text) and CF_UNICODETEXT is on the clipboard, the other is there too, converted when first read.
#pragma once

#include <map>

#include "platform/emu/api/types.h"

namespace emu::detail {

bool isTextFormat(UINT format);

// Whether the data holds the format or one it is made from.
bool textFormatAvailable(const std::map<UINT, HANDLE>& data, UINT format);

// A new block with the other text format's data in `format`; null when there is none to convert.
HANDLE synthesizeTextBlock(const std::map<UINT, HANDLE>& data, UINT format);

}  // namespace emu::detail
