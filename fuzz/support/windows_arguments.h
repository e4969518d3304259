// Command lines split back into arguments by the documented Windows rules, for the fuzz targets'
// checks of the command lines the program builds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_support {

// The arguments of a code page 936 command line, by the rules documented for CommandLineToArgvW
// and the Microsoft C runtime:
// - the program name runs to the first space or tab outside quotation marks; its quotation marks
//   are dropped and its backslashes are plain characters;
// - every later argument runs to a space or tab outside quotation marks;
// - 2n backslashes before a quotation mark give n backslashes and the mark opens or closes a
//   quoted part; 2n + 1 give n backslashes and a literal mark; other backslashes are plain.
// A character is a lead byte 0x81 to 0xFE with a second byte 0x40 to 0xFE other than 0x7F, or any
// other single byte; the second byte of a character is never a backslash, mark or blank.
// No value when the line holds a quotation mark right after a quoted part's closing mark, whose
// meaning differs between the documented variants: a line built to be read one way avoids it.
std::optional<std::vector<std::string>> splitWindowsArguments(std::string_view commandLine);

// The byte count of the code page 936 character at `at`: 2 for a lead byte with a valid second
// byte, 1 otherwise.
std::size_t cp936CharacterBytes(std::string_view text, std::size_t at);

}  // namespace fuzz_support
