// Conversions between texts in a code page and UTF-16, through the platform's
// MultiByteToWideChar and WideCharToMultiByte with their default substitutions.
#pragma once

#include "platform/win32.h"

#include <string>

namespace lornette {

using WideText = std::basic_string<WCHAR>;

inline constexpr UINT codePage936 = 936;

// The UTF-16 reading of the text (up to its first zero byte); the empty text when the code
// page cannot read it.
WideText toWideText(const std::string& text, UINT codePage = CP_UTF8);

// The UTF-16 text (up to its first zero unit) in the code page. The buffer is sized for the
// system ANSI code page and read as a buffer of spaces, so a conversion that fails gives spaces
// only.
std::string fromWideText(const WideText& wide, UINT codePage = CP_ACP);

// A UTF-8 text (up to its first zero byte) in code page 936: the text to UTF-16, then to code
// page 936. A long text goes through in pieces, each ending before an ASCII byte, which no
// UTF-8 sequence continues into; the result is the one the whole text would give, and the
// UTF-16 form of the whole is never held at once.
std::string utf8ToCp936(const std::string& text);

}  // namespace lornette
