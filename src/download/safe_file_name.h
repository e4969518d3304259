// The file name handed to the download manager. A remote page names each file, and the manager
// joins that name to its own folder, so the name it gets must be one plain file name there: no
// path, no device, no stream, no character Windows forbids, nothing a shortcut could run.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lornette {

// What a name becomes when none of it is left.
inline constexpr const char* kDefaultFileName = "download";
// The longest name handed over, in UTF-16 units as Windows counts a path component. A manager
// that is not long-path aware keeps a whole path under MAX_PATH (260 with its zero), and it joins
// the name to a folder of its own: the Downloads folder of a user name of up to 20 characters and
// a category folder of its own take some 50.
inline constexpr std::size_t kLongestFileNameUnits = 200;
// A longer name keeps its extension (from its last dot) when that is at most this long.
inline constexpr std::size_t kLongestKeptExtensionUnits = 32;
// Appended to a name whose extension Windows' shell acts on.
inline constexpr const char* kHarmlessExtension = ".download";

// The page's name (code page 936) as one plain file name, read character by character as Windows
// reads code page 936 (a lead byte 0x81 to 0xFE and its second byte 0x40 to 0xFE other than 0x7F
// are one character, whatever the second byte's value):
// 1. control characters (0x00 to 0x1F, 0x7F), quotation marks and lone lead bytes are dropped;
//    the separators "\" and "/" and the characters ":*?<>|" become "_". Code page 936 holds no
//    format character (such as U+202E, which turns text around): a page's comes out of the
//    conversion from UTF-8 as "?", so it becomes "_" too;
// 2. trailing dots and spaces go (Windows would drop them);
// 3. nothing left: kDefaultFileName;
// 4. an extension Windows' shell acts on (.lnk, .local, .url, .scf, a class id "{...}") gets
//    kHarmlessExtension after it;
// 5. a device name (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, CONIN$, CONOUT$, CLOCK$, any
//    case, alone or before a dot) and the shell's folder files (desktop.ini, thumbs.db) get "_"
//    before them;
// 6. longer than kLongestFileNameUnits: cut to that many, keeping the extension when it is short
//    enough, else cut at the end and the rules run again on what is left.
// A name that needs none of these comes back as it is.
std::string safeFileName(std::string_view pageName);

}  // namespace lornette
