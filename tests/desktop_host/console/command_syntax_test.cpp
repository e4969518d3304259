// A command's syntax as data: the usage line made from it, and what a line needs to reach the
// command (nothing, something, or either).
#include "desktop_host/console/command_syntax.h"

#include <gtest/gtest.h>

namespace {

using desktop_console::fits;
using desktop_console::Syntax;
using desktop_console::usageLine;
using desktop_console::syntax::keyword;
using desktop_console::syntax::number;
using desktop_console::syntax::oneOf;
using desktop_console::syntax::optional;
using desktop_console::syntax::plainWord;
using desktop_console::syntax::quoted;
using desktop_console::syntax::text;
using desktop_console::syntax::word;

struct SyntaxCase {
    const char* name;
    Syntax syntax;
    std::string usage;
    bool fitsNothing;
    bool fitsSomething;
};

class CommandSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(CommandSyntax, MakesTheUsageLineAndChecksWhatALineNeeds) {
    const SyntaxCase& syntaxCase = GetParam();
    EXPECT_EQ(usageLine("cmd", syntaxCase.syntax), syntaxCase.usage);
    EXPECT_EQ(fits(syntaxCase.syntax, ""), syntaxCase.fitsNothing);
    EXPECT_EQ(fits(syntaxCase.syntax, "word"), syntaxCase.fitsSomething);
}

INSTANTIATE_TEST_SUITE_P(
    Syntaxes, CommandSyntax,
    ::testing::Values(
        SyntaxCase{"NoArguments", {}, "cmd", true, false},
        SyntaxCase{"AKeyword", {{keyword("manual")}}, "cmd manual", false, true},
        SyntaxCase{"Placeholders",
                   {{word("NAME"), text("value"), number("n"), quoted("title"), plainWord("name")}},
                   "cmd <NAME> <value> <n> \"<title>\" name",
                   false,
                   true},
        SyntaxCase{"ANumberWithItsRange",
                   {{number("width", 100, 16384)}},
                   "cmd <width 100-16384>",
                   false,
                   true},
        SyntaxCase{
            "AChoice", {{oneOf({number("row"), keyword("all")})}}, "cmd <row>|all", false, true},
        SyntaxCase{"OptionalOnly",
                   {{optional({oneOf({keyword("all"), word("command")})})}},
                   "cmd [all|<command>]",
                   true,
                   true},
        SyntaxCase{"AKeywordWithAnOptionalRest",
                   {{keyword("details"), optional({keyword("hidden")})}},
                   "cmd details [hidden]",
                   false,
                   true},
        SyntaxCase{
            "FormsOneOfThemOptional",
            {{keyword("shown"), optional({plainWord("name")})}, {optional({keyword("end")})}},
            "cmd shown [name] | cmd [end]",
            true,
            true},
        SyntaxCase{
            "FormsAllNeedingSomething",
            {{oneOf({keyword("sz"), keyword("expand_sz")}), text("path")}, {keyword("missing")}},
            "cmd sz|expand_sz <path> | cmd missing",
            false,
            true}),
    [](const ::testing::TestParamInfo<SyntaxCase>& each) { return std::string(each.param.name); });

}  // namespace
