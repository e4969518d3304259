// Command lines as Windows programs read them: how the emulated desktop splits a host program's,
// and how a program of the desktop that has no C runtime of its own to do it splits its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace emu {

// Splits a command line into its arguments as the Microsoft C runtime does before main:
// - The program name (the first argument) ends at the first space or tab outside quotation marks;
//   its quotation marks are dropped and backslashes in it are plain characters.
// - Every later argument ends at a space or tab outside quotation marks.
// - A quotation mark starts or ends a quoted part; inside one, a pair of quotation marks stands for
//   one literal quotation mark.
// - 2n backslashes before a quotation mark give n backslashes, and the mark does its usual work;
//   2n + 1 backslashes give n backslashes and a literal quotation mark. Other backslashes are
//   plain characters.
// Texts are code page 936: a lead byte (0x81 to 0xFE) takes the next byte with it, so the second
// byte of a double-byte character never counts as a backslash, quotation mark or space; 0x80 and
// 0xFF are characters of one byte.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

}  // namespace emu
