#include "text/code_page.h"

#include "support/cp936.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using lornette::fromWideText;
using lornette::toWideText;
using lornette::utf8ToCp936;
using lornette::WideText;
using test_support::cp936;

// A code page neither Windows nor the emulated desktop knows.
constexpr UINT unknownCodePage = 12345;

// WideText holds WCHAR: char16_t on the emulated desktop, wchar_t on Windows.
WideText wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

TEST(CodePage, ReadsUtf8ByDefault) {
    EXPECT_EQ(toWideText("a\xE6\x96\x87"), wide(u"a文"));
}

TEST(CodePage, ReadsAnsiCodePage) {
    EXPECT_EQ(toWideText(cp936("中文"), CP_ACP), wide(u"中文"));
}

TEST(CodePage, WritesAnsiCodePageByDefault) {
    EXPECT_EQ(fromWideText(wide(u"中a")), cp936("中a"));
}

TEST(CodePage, ConvertsUtf8ToCp936) {
    EXPECT_EQ(utf8ToCp936("下载 \xE2\x82\xAC"), cp936("下载 €"));
}

std::string repeated(std::string_view text, std::size_t times) {
    std::string result;
    for (std::size_t time = 0; time < times; ++time) {
        result += text;
    }
    return result;
}

// A long text goes through in pieces; whatever stands where a piece would end, the result is
// the one the whole text gives at once.
TEST(CodePage, LongTextConvertsAsTheWholeTextWould) {
    const std::size_t piece = std::size_t{1} << 20;
    const std::string before(piece - 2, 'a');
    const std::string cases[] = {
        before + "\xE6\x96\x87" + "b",                     // a character across the piece's end
        before + "\xE6\x96" + "b" + std::string(10, 'c'),  // a sequence cut short there
        before + "\x96\x96\x96\x96" + "b",                 // stray continuation bytes
        before + "\xF0\x9F\x98\x80" + "b",                 // a character past U+FFFF
        repeated("\xE4\xB8\xAD", piece),                   // no ASCII byte at all
    };
    for (const std::string& text : cases) {
        const std::string whole = fromWideText(toWideText(text), 936);
        const std::string converted = utf8ToCp936(text);
        EXPECT_EQ(converted.size(), whole.size());
        EXPECT_TRUE(converted == whole);
    }
}

TEST(CodePage, EmptyTextStaysEmpty) {
    EXPECT_EQ(toWideText(""), WideText());
    EXPECT_EQ(fromWideText(WideText()), "");
    EXPECT_EQ(utf8ToCp936(""), "");
}

TEST(CodePage, TextThatCannotBeReadIsEmpty) {
    EXPECT_EQ(toWideText("abc", unknownCodePage), WideText());
}

// The buffer holds twice the ANSI length, terminator included, and starts out as spaces.
TEST(CodePage, FailedConversionGivesSpacesOnly) {
    EXPECT_EQ(fromWideText(wide(u"abc"), unknownCodePage), std::string(8, ' '));
}

}  // namespace
