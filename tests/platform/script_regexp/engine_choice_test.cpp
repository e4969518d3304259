// Which engine answers a suite's regular expressions. A suite that CTest runs a second time on
// a Windows without VBScript (LORNETTE_EXPECT_OWN_SCRIPT_ENGINE set) holds that run to its word:
// "VBScript.RegExp" cannot be created there, and the program's engine answers in its place.
#include "engine_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/wine.h"

namespace {

TEST(EngineChoice, TheProgramsOwnEngineAnswersWhereVbscriptCannotBeCreated) {
    if (std::getenv("LORNETTE_EXPECT_OWN_SCRIPT_ENGINE") == nullptr) {
        GTEST_SKIP() << "a run with the platform's engine";
    }
    ASSERT_TRUE(test_support::runningUnderWine());
    EXPECT_FALSE(test_support::wineScriptEngineAnswers());
    const auto groups = test_support::firstGroups(u"(\\w+)$", u"ab\rcd");
    EXPECT_EQ(groups, (std::vector<std::u16string>{u"ab", u"cd"}));
}

}  // namespace
