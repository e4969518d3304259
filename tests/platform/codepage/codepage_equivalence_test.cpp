// The emulated conversions held against ICU's own conversion with the same converter set-up:
// every byte pair of code page 936, every UTF-16 unit, and random texts.
#include "platform/emu/codepage/codepage_icu.h"
#include "platform/win32.h"

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using emu::codepage::openConverter;

std::u16string icuToWide(const char* converterName, const std::string& text) {
    const auto converter = openConverter(converterName, false);
    UErrorCode status = U_ZERO_ERROR;
    std::u16string wide(text.size() + 1, u'\0');
    const int32_t length =
        ucnv_toUChars(converter.get(), wide.data(), static_cast<int32_t>(wide.size()), text.data(),
                      static_cast<int32_t>(text.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

std::string icuFromWide(const std::u16string& wide) {
    const auto converter = openConverter(emu::codepage::cp936ConverterName, true);
    UErrorCode status = U_ZERO_ERROR;
    std::string text(2 * wide.size() + 1, '\0');
    const int32_t length =
        ucnv_fromUChars(converter.get(), text.data(), static_cast<int32_t>(text.size()),
                        wide.data(), static_cast<int32_t>(wide.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Through the platform call, asking for the size first as callers do.
std::u16string platformToWide(UINT codePage, const std::string& text) {
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    EXPECT_EQ(MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), units), units);
    return wide;
}

// Through the platform call into a buffer with room for the longest result.
std::u16string platformToWideAtOnce(UINT codePage, const std::string& text) {
    std::u16string wide(text.size(), u'\0');
    const int units = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                          wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(units));
    return wide;
}

std::string platformFromWide(const std::u16string& wide) {
    const int length = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(936, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    EXPECT_EQ(
        WideCharToMultiByte(936, 0, wide.data(), length, text.data(), bytes, nullptr, nullptr),
        bytes);
    return text;
}

TEST(Cp936Equivalence, EveryBytePairAloneAndBeforeText) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            for (const std::string& text :
                 {std::string{static_cast<char>(first), static_cast<char>(second)},
                  std::string{static_cast<char>(first), static_cast<char>(second), 'a', '\0'}}) {
                ASSERT_EQ(platformToWide(936, text), icuToWide("windows-936-2000", text))
                    << "bytes " << first << ' ' << second;
            }
        }
        const std::string alone(1, static_cast<char>(first));
        ASSERT_EQ(platformToWide(CP_ACP, alone), icuToWide("windows-936-2000", alone))
            << "byte " << first;
    }
}

TEST(Cp936Equivalence, EveryByteAtEveryPlaceOfARunOfAscii) {
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t place = 0; place < 32; ++place) {
            std::string text(64, 'a');
            text[16 + place] = static_cast<char>(byte);
            ASSERT_EQ(platformToWide(936, text), icuToWide("windows-936-2000", text))
                << "byte " << byte << " at " << place;
            ASSERT_EQ(platformToWide(CP_UTF8, text), icuToWide("UTF-8", text))
                << "byte " << byte << " at " << place;
        }
    }
}

// Overlong forms, surrogates and broken followers included.
TEST(Utf8Equivalence, EveryThreeByteLeadWithEveryTwoFollowers) {
    for (int lead = 0xE0; lead <= 0xEF; ++lead) {
        for (int second = 0x7F; second <= 0xC0; ++second) {
            for (int third = 0x7F; third <= 0xC0; ++third) {
                const std::string text{'a', static_cast<char>(lead), static_cast<char>(second),
                                       static_cast<char>(third), 'b'};
                ASSERT_EQ(platformToWide(CP_UTF8, text), icuToWide("UTF-8", text))
                    << lead << ' ' << second << ' ' << third;
            }
        }
    }
}

TEST(Cp936Equivalence, EveryUnitAloneAndInText) {
    for (int unit = 0; unit < 0x10000; ++unit) {
        const std::u16string wide{static_cast<char16_t>(unit), u'a', static_cast<char16_t>(unit)};
        ASSERT_EQ(platformFromWide(wide), icuFromWide(wide)) << "unit " << unit;
        // Within a long run of ASCII, at a different place of a 16-unit block for each unit.
        std::u16string inRun(48, u'a');
        inRun[16 + unit % 16] = static_cast<char16_t>(unit);
        ASSERT_EQ(platformFromWide(inRun), icuFromWide(inRun)) << "unit " << unit << " in a run";
    }
}

class RandomTexts : public testing::Test {
  protected:
    std::mt19937 random{20261212};

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

    // Runs of ASCII, lead and trail bytes, line breaks and stray high bytes.
    std::string randomBytes(std::size_t size) {
        std::string text;
        while (text.size() < size) {
            switch (below(4)) {
                case 0:
                    text += static_cast<char>(0x20 + below(0x5F));
                    break;
                case 1:
                    text += static_cast<char>(0x81 + below(0x7E));
                    text += static_cast<char>(0x40 + below(0xBF));
                    break;
                case 2:
                    text += static_cast<char>(below(256));
                    break;
                default:
                    text.append(static_cast<std::size_t>(below(40)), 'x');
            }
        }
        return text;
    }

    std::u16string randomUnits(std::size_t size) {
        std::u16string wide;
        while (wide.size() < size) {
            switch (below(4)) {
                case 0:
                    wide += static_cast<char16_t>(0x20 + below(0x5F));
                    break;
                case 1:
                    wide += static_cast<char16_t>(0x4E00 + below(0x5200));
                    break;
                case 2:
                    wide += static_cast<char16_t>(0xD800 + below(0x800));
                    break;
                default:
                    wide += static_cast<char16_t>(below(0x10000));
            }
        }
        return wide;
    }

    // Well-formed UTF-8 with, now and then, a byte that breaks it.
    std::string randomUtf8(std::size_t size, bool breakIt) {
        std::string text;
        while (text.size() < size) {
            const char32_t point = below(3) == 0 ? static_cast<char32_t>(0x20 + below(0x5F))
                                   : below(2) == 0
                                       ? static_cast<char32_t>(0x80 + below(0xD780))
                                       : static_cast<char32_t>(0x10000 + below(0xFFFFF));
            if (point >= 0xD800 && point <= 0xDFFF) {
                continue;
            }
            if (point < 0x80) {
                text += static_cast<char>(point);
            } else if (point < 0x800) {
                text += static_cast<char>(0xC0 | (point >> 6));
                text += static_cast<char>(0x80 | (point & 0x3F));
            } else if (point < 0x10000) {
                text += static_cast<char>(0xE0 | (point >> 12));
                text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (point & 0x3F));
            } else {
                text += static_cast<char>(0xF0 | (point >> 18));
                text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
                text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (point & 0x3F));
            }
            if (breakIt && below(50) == 0) {
                text += static_cast<char>(0x80 + below(0x80));
            }
        }
        return text;
    }
};

TEST_F(RandomTexts, ConvertAsIcuDoes) {
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = static_cast<std::size_t>(1 + below(3000));
        const std::string bytes = randomBytes(size);
        ASSERT_EQ(platformToWide(936, bytes), icuToWide("windows-936-2000", bytes));
        ASSERT_EQ(platformToWideAtOnce(936, bytes), icuToWide("windows-936-2000", bytes));
        const std::u16string wide = randomUnits(size);
        ASSERT_EQ(platformFromWide(wide), icuFromWide(wide));
        for (const bool broken : {false, true}) {
            const std::string utf8 = randomUtf8(size, broken);
            ASSERT_EQ(platformToWide(CP_UTF8, utf8), icuToWide("UTF-8", utf8));
            ASSERT_EQ(platformToWideAtOnce(CP_UTF8, utf8), icuToWide("UTF-8", utf8));
        }
    }
}

}  // namespace
