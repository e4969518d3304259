// What reaches the terminal: no control byte of any kind, whatever the text held, and the text
// otherwise as it was.
#include "desktop_host/console/terminal_text.h"

#include <gtest/gtest.h>

namespace {

using desktop_console::isUtf8;
using desktop_console::looksBinary;
using desktop_console::terminalColumns;
using desktop_console::terminalSafe;

struct SafeCase {
    const char* name;
    std::string text;
    std::string shown;
};

class TerminalSafe : public ::testing::TestWithParam<SafeCase> {};

TEST_P(TerminalSafe, ShowsControlBytesVisibly) {
    EXPECT_EQ(terminalSafe(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalSafe,
    ::testing::Values(SafeCase{"PlainAndChinese", "readme.txt 年度报告", "readme.txt 年度报告"},
                      SafeCase{"EscapeSequence", "foo\x1b[41mRED", "foo\xe2\x90\x9b[41mRED"},
                      SafeCase{"CarriageReturnAndNul", std::string("a\rb\0c", 5),
                               "a\xe2\x90\x8d"
                               "b\xe2\x90\x80"
                               "c"},
                      SafeCase{"Delete", "x\x7fy", "x\xe2\x90\xa1y"},
                      // U+009B is a control sequence introducer to terminals that take C1 controls.
                      SafeCase{"C1ControlInUtf8",
                               "a\xc2\x9b"
                               "31m",
                               "a\\u009B31m"},
                      SafeCase{"LoneC1Byte",
                               "a\x9b"
                               "31m",
                               "a\\x9B31m"},
                      SafeCase{"OverlongSlash", "\xc0\xaf", "\\xC0\\xAF"},
                      SafeCase{"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
                      SafeCase{"CutSequence", "\xe5\xb9", "\\xE5\\xB9"},
                      SafeCase{"FourByteCharacter", "\xf0\x9f\x93\x81", "\xf0\x9f\x93\x81"},
                      SafeCase{"NoBreakSpaceStays",
                               "a\xc2\xa0"
                               "b",
                               "a\xc2\xa0"
                               "b"}),
    [](const ::testing::TestParamInfo<SafeCase>& testCase) {
        return std::string(testCase.param.name);
    });

TEST(LooksBinary, TextWithLineEndsAndTabsIsText) {
    EXPECT_FALSE(looksBinary("第一次会议：三项决定。\r\n\tsecond line\f\n"));
    EXPECT_FALSE(looksBinary(""));
}

TEST(LooksBinary, ZipHeaderNulAndEscapeAreBinary) {
    EXPECT_TRUE(looksBinary(std::string("PK\x05\x06", 4)));
    EXPECT_TRUE(looksBinary(std::string("text\0", 5)));
    EXPECT_TRUE(looksBinary("colour \x1b[41m"));
}

TEST(IsUtf8, TellsUtf8FromCodePage936) {
    EXPECT_TRUE(isUtf8("会议纪要 readme"));
    EXPECT_TRUE(isUtf8(""));
    EXPECT_FALSE(isUtf8("\xbb\xe1\xd2\xe9"));  // "会议" in code page 936
    EXPECT_FALSE(isUtf8("\xe4\xbc"));          // a character cut short
}

TEST(TerminalColumns, ChineseTakesTwoColumnsEach) {
    EXPECT_EQ(terminalColumns("help"), 4U);
    EXPECT_EQ(terminalColumns("<< 隐藏细节"), 11U);
    EXPECT_EQ(terminalColumns("提取码：ab12"), 12U);
}

}  // namespace
