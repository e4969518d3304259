// Texts made safe to write to a terminal: nothing the console prints can move the cursor, change
// colours or start an escape sequence, whatever a file, a window title or a typed line holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop_console {

// The UTF-8 text with each C0 control character and DEL shown as its Unicode control picture
// (U+2400 to U+241F, U+2421), each C1 control character (U+0080 to U+009F) as "\u0080" and so
// on, and each byte that is not part of well-formed UTF-8 as "\xNN".
std::string terminalSafe(std::string_view text);

// Whether the bytes are well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// Whether file contents are better summarised than printed: a NUL byte, or a control character
// other than tab, line feed, carriage return and form feed.
bool looksBinary(std::string_view bytes);

// How many terminal columns the UTF-8 text takes: two for each East Asian wide character (CJK
// and full-width forms), one for any other.
std::size_t terminalColumns(std::string_view text);

// The text broken at spaces and tabs into lines of at most `width` terminal columns (a longer
// word stands alone on its line).
std::vector<std::string> wrapped(const std::string& text, std::size_t width);

}  // namespace desktop_console
