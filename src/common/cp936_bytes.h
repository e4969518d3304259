// Which bytes of a code page 936 text begin a double-byte character. Two rules are in use, and
// each caller names the one it means:
// - The program's own text routines take every byte from 0x80 up as a lead byte. Their positions,
//   searches and case folding follow that rule, and the program's texts are read the same way
//   wherever it looks into them.
// - Windows' table for code page 936 (IsDBCSLeadByteEx) has the lead bytes 0x81 to 0xFE: 0x80 and
//   0xFF stand alone. What Windows itself reads byte by byte, such as a command line it splits into
//   arguments or names it compares, follows the table.
#pragma once

namespace cp936 {

// The program's text rule: 0x80 and above.
constexpr bool leadsCharacterInProgramText(char byte) {
    return static_cast<unsigned char>(byte) >= 0x80;
}

// Windows' table: 0x81 to 0xFE.
constexpr bool isWindowsLeadByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x81 && value <= 0xFE;
}

}  // namespace cp936
