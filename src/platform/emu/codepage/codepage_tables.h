// Table-driven conversions between code page 936 and UTF-16, and a direct reading of well-formed
// UTF-8. The tables are taken once per process from ICU's own conversion of every byte pair and
// every UTF-16 unit, with the converter set up as for the ICU route, so both routes give the same
// results; when ICU's answers do not fit the tables' shape, available() is false and the ICU route
// does all the work.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace emu::codepage {

bool tablesAvailable();

// Writes the UTF-16 reading of code page 936 text to `wide`, which has room for text.size()
// units (a character never takes more units than bytes); returns the units written.
std::size_t cp936ToUtf16(std::string_view text, char16_t* wide);

// The units cp936ToUtf16 writes.
std::size_t utf16Length(std::string_view text);

// Writes UTF-16 text in code page 936 to `text`, which has room for 2 x wide.size() bytes;
// returns the bytes written.
std::size_t utf16ToCp936(std::u16string_view wide, char* text);

// The bytes utf16ToCp936 writes.
std::size_t cp936Length(std::u16string_view wide);

// Writes well-formed UTF-8 as UTF-16 to `wide`, which has room for text.size() units; no value
// when the text holds an ill-formed sequence (ICU's substitutions then decide).
std::optional<std::size_t> wellFormedUtf8ToUtf16(std::string_view text, char16_t* wide);

}  // namespace emu::codepage
