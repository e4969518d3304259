// Finding the share domain on the bytes of a code-page-936 text, and the facts of the code page
// that make that search see every place the link patterns' engine would see.
#include "clipboard/domain_in_bytes.h"

#include "text/code_page.h"
#include "text/regex_object.h"

#include "support/cp936.h"
#include "support/wine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lornette::DomainInBytes;
using lornette::toWideText;
using test_support::cp936;

bool isAsciiWordByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
}

// For every byte of 0x80 and above, on its own, before each byte, and ending the text: the
// engine, ignoring case, finds an ASCII letter, digit, "-" or "_" only where such a byte stands
// as a character of its own.
TEST(CodePage936, NoByteAbove0x7FReadsAsAnAsciiWordCharacterInAnyCase) {
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        std::string text;
        int standingAlone = 0;
        for (unsigned next = 1; next <= 0xFF; ++next) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(next)};
            text += pair + '\n';
            if (isAsciiWordByte(static_cast<unsigned char>(next)) &&
                toWideText(pair, CP_ACP).size() == 2) {
                ++standingAlone;
            }
        }
        text += static_cast<char>(lead);
        lornette::RegexObject regex;
        ASSERT_TRUE(regex.create("[a-z0-9_-]", text));
        EXPECT_EQ(regex.matchCount(), standingAlone) << "lead byte " << lead;
    }
}

// The characters after a line feed read the same whatever came before: a part of a text from one
// line start to another reads as the same characters as in the whole text.
TEST(CodePage936, TheCharactersAfterALineFeedReadTheSameWhateverCameBefore) {
    for (unsigned before = 1; before <= 0xFF; ++before) {
        for (unsigned after = 1; after <= 0xFF; ++after) {
            const std::string head{static_cast<char>(before), '\n'};
            const std::string tail{static_cast<char>(after), '\xA1', 'x'};
            ASSERT_EQ(toWideText(head + tail, CP_ACP),
                      toWideText(head, CP_ACP) + toWideText(tail, CP_ACP))
                << before << ' ' << after;
        }
    }
}

// A line feed is never part of another character, so the lines of the bytes are the lines the
// engine sees. MultiByteToWideChar's documentation leaves open whether a byte that cannot follow a
// lead byte is read with it; the emulated desktop reads it on its own, as ICU's table of the code
// page does.
TEST(CodePage936, ALineFeedEndsEveryCharacterBeforeIt) {
    LORNETTE_SKIP_UNDER_WINE("a lead byte and the line feed after it read as one \"?\"");
    for (unsigned before = 1; before <= 0xFF; ++before) {
        const std::string head{static_cast<char>(before), '\n'};
        ASSERT_EQ(toWideText(head, CP_ACP).back(), u'\n') << before;
    }
}

struct FindCase {
    const char* name;
    const char* text;  // UTF-8 here, code page 936 in the search
    bool found;
};

const FindCase kFindCases[] = {
    {"AsWritten", "see pan.example.com/s/1", true},
    {"InCapitals", "PAN.EXAMPLE.COM", true},
    {"MixedCase", "Pan.eXample.cOm", true},
    {"DotsAsChineseCharacters", "pan中example文com", true},
    {"DotsAsOtherBytes", "pan/example-com", true},
    {"DotAsLineFeed", "pan\nexample.com", false},
    {"DotMissing", "panexample.com", false},
    {"TwoCharactersForADot", "pan中文example.com", false},
    {"LetterChanged", "pan.exampel.com", false},
    {"CutShort", "pan.example.co", false},
    {"SplitByAChineseCharacter", "pan.exa中mple.com", false},
    {"FullWidth", "ｐａｎ．ｅｘａｍｐｌｅ．ｃｏｍ", false},
    {"Empty", "", false},
};

class DomainSearch : public testing::TestWithParam<FindCase> {};

TEST_P(DomainSearch, FindsTheDomainWhereItsBytesMayStand) {
    const DomainInBytes domain("pan.example.com");
    const std::string text = cp936(GetParam().text);
    EXPECT_EQ(domain.find(text, 0) != std::string::npos, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Texts, DomainSearch, testing::ValuesIn(kFindCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DomainSearch, FindsEachPlaceFromTheOffsetGiven) {
    const DomainInBytes domain("a.bc");
    const std::string text = "xx a.bc yy AxBC";
    const std::size_t first = domain.find(text, 0);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.substr(first, 2), "bc");
    const std::size_t second = domain.find(text, first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.substr(second, 2), "BC");
    EXPECT_EQ(domain.find(text, second + 1), std::string::npos);
}

TEST(DomainSearch, TellsOnlyDomainsOfLettersDigitsHyphensUnderscoresAndDots) {
    EXPECT_TRUE(DomainInBytes("pan.example.com").usable());
    EXPECT_TRUE(DomainInBytes("my-pan_2.example.com").usable());
    EXPECT_FALSE(DomainInBytes("pan\\.example\\.com").usable());
    EXPECT_FALSE(DomainInBytes("pan.exam?ple.com").usable());
    EXPECT_FALSE(DomainInBytes("(pan|disk).example.com").usable());
    EXPECT_FALSE(DomainInBytes("...").usable());
    EXPECT_FALSE(DomainInBytes("").usable());
}

}  // namespace
