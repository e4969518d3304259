// Reading the arguments of a console line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop_console {

// The words of a text, split at spaces and tabs.
std::vector<std::string> words(const std::string& text);

// A whole decimal number within [lowest, highest], or none for anything else (a typo, a sign
// where none belongs, a number too large), so that the line gets its usage line.
std::optional<std::int64_t> number(const std::string& text, std::int64_t lowest,
                                   std::int64_t highest);

// A full path on one of the desktop's drives below its root, such as "C:\Users": the console
// neither guesses a current folder nor acts on a whole drive.
bool isDrivePath(const std::string& path);

}  // namespace desktop_console
