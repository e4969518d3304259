// The ICU converters behind the emulated code-page conversions, set up as Windows converts.
#pragma once

#include <unicode/ucnv.h>

#include <memory>

namespace emu::codepage {

// Windows' own table for code page 936, where 0x80 is the euro sign.
inline constexpr const char* cp936ConverterName = "windows-936-2000";
inline constexpr const char* utf8ConverterName = "UTF-8";

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter with Windows' best-fit mappings; with substitutePerUnit, a character the code page
// lacks becomes "?" once per UTF-16 unit, as Windows' default character does. Null on failure.
Converter openConverter(const char* name, bool substitutePerUnit);

}  // namespace emu::codepage
