#include "platform/emu/codepage/codepage_tables.h"

#include "platform/emu/codepage/codepage_icu.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace emu::codepage {
namespace {

constexpr std::size_t byteValues = 256;
constexpr std::size_t unitValues = 0x10000;
constexpr unsigned char lineFeed = 0x0A;

struct Tables {
    // Decoding: the unit of a byte read on its own, whether it leads a pair, and per lead byte
    // and following byte the pair's unit and whether the following byte belongs to it.
    std::array<char16_t, byteValues> single{};
    std::array<bool, byteValues> lead{};
    std::array<char16_t, byteValues> leadAtEnd{};
    std::vector<char16_t> pairUnit = std::vector<char16_t>(byteValues * byteValues);
    std::vector<unsigned char> pairTakesTrail = std::vector<unsigned char>(byteValues * byteValues);
    bool asciiIsIdentity = true;

    // Encoding: per unit its bytes, below 0x100 one byte, otherwise lead byte x 256 + trail.
    std::vector<std::uint16_t> encoded = std::vector<std::uint16_t>(unitValues);
};

bool isSurrogate(std::size_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// ICU's reading of every byte followed by every byte and a line feed, which ends any sequence.
bool takeDecoding(Tables& tables, UConverter* converter) {
    std::vector<char> source;
    source.reserve(byteValues * byteValues * 3);
    for (std::size_t first = 0; first < byteValues; ++first) {
        for (std::size_t second = 0; second < byteValues; ++second) {
            source.push_back(static_cast<char>(first));
            source.push_back(static_cast<char>(second));
            source.push_back(static_cast<char>(lineFeed));
        }
    }
    std::vector<UChar> target(source.size());
    std::vector<int32_t> offsets(source.size());
    UChar* out = target.data();
    const char* in = source.data();
    int32_t* offset = offsets.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    ucnv_toUnicode(converter, &out, target.data() + target.size(), &in,
                   source.data() + source.size(), offset, true, &status);
    if (U_FAILURE(status)) {
        return false;
    }
    // Per source byte, the units that came from it.
    std::vector<std::array<UChar, 2>> units(source.size());
    std::vector<unsigned char> counts(source.size());
    for (std::size_t index = 0; target.data() + index < out; ++index) {
        const auto from = static_cast<std::size_t>(offsets[index]);
        if (from >= source.size() || counts[from] == 2) {
            return false;
        }
        units[from][counts[from]++] = target[index];
    }
    for (std::size_t first = 0; first < byteValues; ++first) {
        bool takesSomeTrail = false;
        for (std::size_t second = 0; second < byteValues; ++second) {
            const std::size_t at = (first * byteValues + second) * 3;
            if (counts[at] != 1 || counts[at + 2] != 1 || units[at + 2][0] != lineFeed) {
                return false;
            }
            const bool takesTrail = counts[at + 1] == 0;
            takesSomeTrail = takesSomeTrail || takesTrail;
            tables.pairUnit[first * byteValues + second] = units[at][0];
            tables.pairTakesTrail[first * byteValues + second] = takesTrail;
        }
        tables.lead[first] = takesSomeTrail;
        tables.single[first] = units[first * byteValues * 3][0];
        if (!takesSomeTrail) {
            for (std::size_t second = 0; second < byteValues; ++second) {
                if (tables.pairUnit[first * byteValues + second] != tables.single[first]) {
                    return false;
                }
            }
        }
        if (first < 0x80 && (takesSomeTrail || tables.single[first] != first)) {
            tables.asciiIsIdentity = false;
        }
    }
    return true;
}

// ICU's reading of each lead byte that ends the text.
bool takeLeadsAtEnd(Tables& tables, UConverter* converter) {
    for (std::size_t first = 0; first < byteValues; ++first) {
        if (!tables.lead[first]) {
            continue;
        }
        const char byte = static_cast<char>(first);
        std::array<UChar, 4> unit{};
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(converter);
        const int32_t length = ucnv_toUChars(converter, unit.data(),
                                             static_cast<int32_t>(unit.size()), &byte, 1, &status);
        if (U_FAILURE(status) || length != 1) {
            return false;
        }
        tables.leadAtEnd[first] = unit[0];
    }
    return true;
}

// ICU's code page 936 bytes of every unit outside the surrogates; each surrogate gives "?".
bool takeEncoding(Tables& tables, UConverter* converter) {
    std::vector<UChar> source;
    source.reserve(unitValues);
    for (std::size_t unit = 0; unit < unitValues; ++unit) {
        if (!isSurrogate(unit)) {
            source.push_back(static_cast<UChar>(unit));
        } else {
            tables.encoded[unit] = '?';
        }
    }
    std::vector<char> target(source.size() * 2);
    std::vector<int32_t> offsets(target.size());
    char* out = target.data();
    const UChar* in = source.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    ucnv_fromUnicode(converter, &out, target.data() + target.size(), &in,
                     source.data() + source.size(), offsets.data(), true, &status);
    if (U_FAILURE(status)) {
        return false;
    }
    std::vector<unsigned char> counts(source.size());
    std::vector<std::uint16_t> bytes(source.size());
    for (std::size_t index = 0; target.data() + index < out; ++index) {
        const auto from = static_cast<std::size_t>(offsets[index]);
        if (from >= source.size() || counts[from] == 2) {
            return false;
        }
        bytes[from] = static_cast<std::uint16_t>(bytes[from] * 256 +
                                                 static_cast<unsigned char>(target[index]));
        ++counts[from];
    }
    for (std::size_t index = 0; index < source.size(); ++index) {
        // A pair is told from a single byte by its lead byte, 0x81 or above.
        const bool fits = counts[index] == 1 || (counts[index] == 2 && bytes[index] >= 0x8100);
        if (!fits) {
            return false;
        }
        tables.encoded[source[index]] = bytes[index];
    }
    for (std::size_t unit = 0; unit < 0x80; ++unit) {
        if (tables.encoded[unit] != unit) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<const Tables> buildTables() {
    auto tables = std::make_unique<Tables>();
    const Converter decoder = openConverter(cp936ConverterName, true);
    const Converter encoder = openConverter(cp936ConverterName, true);
    if (!decoder || !encoder || !takeDecoding(*tables, decoder.get()) ||
        !takeLeadsAtEnd(*tables, decoder.get()) || !takeEncoding(*tables, encoder.get())) {
        return nullptr;
    }
    return tables;
}

const Tables* tables() {
    static const std::unique_ptr<const Tables> built = buildTables();
    return built.get();
}

#if defined(__SSE2__)
// Writes the first `count` bytes of a block of 16 (`count` below 16) as the destination's
// elements.
template <typename Element>
void writeFirstBytesOfBlock(__m128i block, std::size_t count, Element* destination) {
    std::array<unsigned char, 16> bytes{};
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes.data()), block);
    for (std::size_t index = 0; index < count; ++index) {
        destination[index] = static_cast<Element>(bytes[index]);
    }
}
#endif

// Narrows the run of units below 0x80 from `index` on into `text` when given; returns its
// length. Nothing is written past the run, as the platform writes nothing past what it returns.
std::size_t narrowAsciiRun(std::u16string_view wide, std::size_t index, char* text) {
    std::size_t run = 0;
#if defined(__SSE2__)
    // Adding 0x7F80 with saturation sets a unit's high bit exactly when it is 0x80 or more;
    // packing with signed saturation keeps that bit, one byte per unit.
    const __m128i toHighBit = _mm_set1_epi16(0x7F80);
    while (index + run + 16 <= wide.size()) {
        const auto* units = reinterpret_cast<const __m128i*>(wide.data() + index + run);
        const __m128i low = _mm_loadu_si128(units);
        const __m128i high = _mm_loadu_si128(units + 1);
        const __m128i narrowed = _mm_packus_epi16(low, high);
        const __m128i flags =
            _mm_packs_epi16(_mm_adds_epu16(low, toHighBit), _mm_adds_epu16(high, toHighBit));
        const auto beyond = static_cast<unsigned>(_mm_movemask_epi8(flags));
        if (beyond != 0) {
            const std::size_t ascii = std::countr_zero(beyond);
            if (text != nullptr) {
                writeFirstBytesOfBlock(narrowed, ascii, text + run);
            }
            return run + ascii;
        }
        if (text != nullptr) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text + run), narrowed);
        }
        run += 16;
    }
#endif
    while (index + run < wide.size() && wide[index + run] < 0x80) {
        if (text != nullptr) {
            text[run] = static_cast<char>(wide[index + run]);
        }
        ++run;
    }
    return run;
}

// Widens the run of bytes below 0x80 from `index` on into `wide`; returns its length. Nothing
// is written past the run, as the platform writes nothing past what it returns.
std::size_t widenAsciiRun(std::string_view text, std::size_t index, char16_t* wide) {
    std::size_t run = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (index + run + 16 <= text.size()) {
        const __m128i block =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + index + run));
        const auto beyond = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (beyond != 0) {
            const std::size_t ascii = std::countr_zero(beyond);
            writeFirstBytesOfBlock(block, ascii, wide + run);
            return run + ascii;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + run), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + run + 8),
                         _mm_unpackhi_epi8(block, zero));
        run += 16;
    }
#endif
    while (index + run < text.size() && static_cast<unsigned char>(text[index + run]) < 0x80) {
        wide[run] = static_cast<unsigned char>(text[index + run]);
        ++run;
    }
    return run;
}

// The unit of the character at `index`; returns the index after it.
inline std::size_t decodeCharacter(const Tables& table, std::string_view text, std::size_t index,
                                   char16_t& unit) {
    const auto byte = static_cast<unsigned char>(text[index]);
    if (!table.lead[byte]) {
        unit = table.single[byte];
        return index + 1;
    }
    if (index + 1 == text.size()) {
        unit = table.leadAtEnd[byte];
        return index + 1;
    }
    const std::size_t pair = byte * byteValues + static_cast<unsigned char>(text[index + 1]);
    unit = table.pairUnit[pair];
    return index + 1 + table.pairTakesTrail[pair];
}

}  // namespace

bool tablesAvailable() {
    return tables() != nullptr;
}

std::size_t cp936ToUtf16(std::string_view text, char16_t* wide) {
    const Tables& table = *tables();
    std::size_t written = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        if (table.asciiIsIdentity && static_cast<unsigned char>(text[index]) < 0x80) {
            const std::size_t ascii = widenAsciiRun(text, index, wide + written);
            index += ascii;
            written += ascii;
            continue;
        }
        index = decodeCharacter(table, text, index, wide[written++]);
    }
    return written;
}

std::size_t utf16Length(std::string_view text) {
    const Tables& table = *tables();
    std::size_t count = 0;
    char16_t unit = 0;
    for (std::size_t index = 0; index < text.size(); ++count) {
        index = decodeCharacter(table, text, index, unit);
    }
    return count;
}

std::size_t utf16ToCp936(std::u16string_view wide, char* text) {
    const Tables& table = *tables();
    std::size_t written = 0;
    std::size_t index = 0;
    while (index < wide.size()) {
        if (wide[index] < 0x80) {
            const std::size_t ascii = narrowAsciiRun(wide, index, text + written);
            index += ascii;
            written += ascii;
            continue;
        }
        const std::uint16_t bytes = table.encoded[wide[index++]];
        if (bytes >= 0x100) {
            text[written++] = static_cast<char>(bytes >> 8);
        }
        text[written++] = static_cast<char>(bytes & 0xFF);
    }
    return written;
}

std::size_t cp936Length(std::u16string_view wide) {
    const Tables& table = *tables();
    std::size_t count = 0;
    std::size_t index = 0;
    while (index < wide.size()) {
        if (wide[index] < 0x80) {
            const std::size_t ascii = narrowAsciiRun(wide, index, nullptr);
            index += ascii;
            count += ascii;
            continue;
        }
        count += table.encoded[wide[index++]] >= 0x100 ? 2 : 1;
    }
    return count;
}

std::optional<std::size_t> wellFormedUtf8ToUtf16(std::string_view text, char16_t* wide) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    std::size_t written = 0;
    std::size_t index = 0;
    auto continuation = [&](std::size_t at) { return at < length && (bytes[at] & 0xC0) == 0x80; };
    while (index < length) {
        if (bytes[index] < 0x80) {
            const std::size_t ascii = widenAsciiRun(text, index, wide + written);
            index += ascii;
            written += ascii;
            continue;
        }
        const unsigned char lead = bytes[index];
        // Three-byte characters, most of those met here, are read on their own; two- and four-byte
        // ones below. A lead byte whose followers do not continue it is ill-formed either way.
        if (lead >= 0xE0 && lead <= 0xEF && continuation(index + 1) && continuation(index + 2)) {
            const auto point =
                static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[index + 1] & 0x3F) << 6) |
                                      (bytes[index + 2] & 0x3F));
            if (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF)) {
                return std::nullopt;
            }
            wide[written++] = point;
            index += 3;
            continue;
        }
        char32_t point = 0;
        std::size_t size = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            point = lead & 0x1F;
            size = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            point = lead & 0x07;
            size = 4;
        } else {
            return std::nullopt;
        }
        for (std::size_t next = 1; next < size; ++next) {
            if (!continuation(index + next)) {
                return std::nullopt;
            }
            point = (point << 6) | (bytes[index + next] & 0x3F);
        }
        const bool overlong = size == 4 && point < 0x10000;
        if (overlong || point > 0x10FFFF) {
            return std::nullopt;
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            wide[written++] = static_cast<char16_t>(0xD800 + (point >> 10));
            wide[written++] = static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        } else {
            wide[written++] = static_cast<char16_t>(point);
        }
        index += size;
    }
    return written;
}

}  // namespace emu::codepage
