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
std::optional<std::int64_t> numberWithin(const std::string& text, std::int64_t lowest,
                                         std::int64_t highest);

// A full path on one of the desktop's drives below its root, such as "C:\Users", as the settings
// of the desktop take it (the download manager's place, the documents folder).
bool isDrivePath(const std::string& path);

// The full path that a path typed for a file command names: a path with a drive, from that
// drive's root ("C:\Users"; "C:" and "C:\" are the root: the console keeps one current folder, not
// one per drive), a path from the root of the current folder's drive ("\Users"), or one relative
// to the current folder ("readme.txt", "..\Documents"). "/" is a backslash; "." and ".." are taken
// out, and ".." at a drive's root stays there, as on Windows. None for an empty path, one with a
// component of dots and spaces only, or a character no path holds.
std::optional<std::string> fullPath(const std::string& typed, const std::string& currentFolder);

// Whether a full path is a drive's root, "C:\".
bool isDriveRoot(const std::string& path);

}  // namespace desktop_console
