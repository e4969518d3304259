// Where the stand-in keeps what it downloads and records.
#pragma once

#include <optional>
#include <string>

namespace standin {

// The user's Downloads known folder in the ANSI code page, as the platform names it; none when it
// cannot be had.
std::optional<std::string> downloadsFolder();

}  // namespace standin
