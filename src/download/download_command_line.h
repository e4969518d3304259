// The command line that hands one download to the download manager.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lornette {

// What CreateProcessA takes at most: UTF-16 units of the command line, its terminating zero
// included.
inline constexpr std::size_t kLongestCommandLineUnits = 32767;

// The download manager's path, then the link after "/d", then "/n", then the file name after
// "/f", the name made safe first (safe_file_name.h). The link and the file name come from a
// remote page, so neither may leave its quotation marks by the Windows argument rules, whatever
// it holds:
// - a quotation mark in the link goes as "%22", and a lone first byte of a double-byte character
//   (0x81 to 0xFE without a valid second byte, which would take the closing mark with it) as its
//   percent escape;
// - quotation marks, control characters and lone first bytes are dropped from the file name (no
//   Windows file name holds them);
// - a backslash run at the end of either is doubled, so that the closing mark stays a mark.
// The path is quoted when it is not, holds a space and names an existing file as a whole;
// otherwise it goes as stored.
std::string downloadCommandLine(const std::string& managerPath, std::string_view link,
                                std::string_view fileName);

// Whether the link is a web link, one that begins with "http://" or "https://" in any case: the
// only links handed over.
bool isWebLink(std::string_view link);

// Whether process creation takes the command line: at most kLongestCommandLineUnits once the
// ANSI code page's text is UTF-16, as Windows counts it. Wine cuts a longer line instead of
// failing, so the program checks it itself.
bool fitsProcessCreation(const std::string& commandLine);

}  // namespace lornette
