// The parts of a clipboard text that a link pattern needs to see to find its first match.
//
// A match of a link pattern begins where the share domain stands, and no part of a pattern
// reaches past the end of the second line after the line it began on: "." and the lazy runs stop
// at a line feed, and only the character that closes the share id and the one after it may be
// line feeds. So the first match of the whole text is the first match of the window that runs
// from the start of the first line holding the domain to the end of the second line after the
// last of a chain of such lines (each within two lines, or 16 KiB, of the window so far), with
// the line feed that ends it; when that window holds no match, no match begins before its end,
// and the next window is looked at. Windows begin and end at line feeds, which code page 936 never
// joins to another byte, so each window reads as the same characters as that part of the whole
// text.
#pragma once

#include "clipboard/domain_in_bytes.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace lornette {

struct TextWindow {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The first window at or after `from`, which is 0 or follows a line feed; none when the rest of
// the text cannot hold the domain. With a domain whose byte form is not told apart, the whole
// text is the one window, unless it is empty.
std::optional<TextWindow> nextLinkWindow(std::string_view text, std::size_t from,
                                         const DomainInBytes& domain);

}  // namespace lornette
