// Splitting a command line into arguments by the rules of the Microsoft C runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/emu/command_line.h"

namespace {

struct SplitCase {
    std::string commandLine;
    std::vector<std::string> arguments;
};

class CommandLineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, GivesTheArgumentsAProgramReceives) {
    EXPECT_EQ(emu::splitCommandLine(GetParam().commandLine), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineSplit,
    ::testing::Values(
        // The documented examples of the runtime.
        SplitCase{R"(p "a b c" d e)", {"p", "a b c", "d", "e"}},
        SplitCase{R"(p "ab\"c" "\\" d)", {"p", R"(ab"c)", R"(\)", "d"}},
        SplitCase{R"(p a\\\b d"e f"g h)", {"p", R"(a\\\b)", "de fg", "h"}},
        SplitCase{R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
        SplitCase{R"(p a\\\\"b c" d e)", {"p", R"(a\\b c)", "d", "e"}},
        // Inside quotes a pair of quotation marks is one literal mark; the quotes go on.
        SplitCase{R"(p a"b"" c d)", {"p", R"(ab" c d)"}},
        SplitCase{R"(p "" "x""")", {"p", "", R"(x")"}},
        // A backslash run before the closing quote.
        SplitCase{R"(p "C:\dir\\" next)", {"p", R"(C:\dir\)", "next"}},
        SplitCase{R"(p "C:\dir\" next)", {"p", R"(C:\dir" next)"}},
        // An unclosed quote runs to the end.
        SplitCase{R"(p "open end)", {"p", "open end"}},
        // The program name: quotes group, backslashes are plain.
        SplitCase{R"("C:\Program Files\x.exe" /a)", {R"(C:\Program Files\x.exe)", "/a"}},
        SplitCase{R"(C:\dir\"x y"z w)", {R"(C:\dir\x yz)", "w"}},
        SplitCase{R"(C:\dir\ "a\\")", {R"(C:\dir\)", R"(a\)"}},
        // Blanks: spaces and tabs separate, line breaks do not.
        SplitCase{" a b", {"", "a", "b"}}, SplitCase{"", {""}},
        SplitCase{"p \t a\tb  ", {"p", "a", "b"}},
        SplitCase{"p a\r\nb \"c\td\"", {"p", "a\r\nb", "c\td"}},
        // The second byte of a double-byte character is no backslash: the quote closes.
        SplitCase{"p \"\x95\x5C\" x", {"p", "\x95\x5C", "x"}},
        SplitCase{"\"\x95\x5C\" x", {"\x95\x5C", "x"}},
        // 0x80 and 0xFF lead no double-byte character in code page 936: the backslash after
        // them escapes the quotation mark.
        SplitCase{"p \"\x80\\\" x", {"p", "\x80\" x"}},
        SplitCase{"p \"\xFF\\\" x", {"p", "\xFF\" x"}}));

}  // namespace
