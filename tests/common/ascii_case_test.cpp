// ASCII case folding of code page 936 texts: letters only, and never the second byte of a
// double-byte character, whatever its value.
#include "common/ascii_case.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/cp936.h"

namespace {

TEST(AsciiCaseTest, LowerLettersTouchesAsciiLettersOnlyAndKeepsDoubleByteCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"LORNETTE.EXE", "lornette.exe"},
        {"Mixed-Case_9.Exe", "mixed-case_9.exe"},
        {"\x81\x41Z", "\x81\x41z"},  // the trail byte 'A' is no letter
        {test_support::cp936("下载器.EXE"), test_support::cp936("下载器.exe")},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(lornette::ascii::lowerLetters(text), expected);
    }
}

}  // namespace
