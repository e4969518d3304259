// Every run of the engine ends, with a defined result, however large the subject or however
// much the pattern backtracks.
#include "engine_runner.h"

#include <gtest/gtest.h>

namespace {

using test_support::firstGroups;

constexpr std::size_t fourMebibytes = 4 * 1024 * 1024;

TEST(RunBounds, LongSubjectIsSearchedToItsEnd) {
    const std::u16string subject = std::u16string(fourMebibytes, u'a') + u"b";
    EXPECT_EQ(firstGroups(u"(b)", subject), std::vector<std::u16string>{u"b"});
}

TEST(RunBounds, ExponentialBacktrackingFails) {
    EXPECT_EQ(firstGroups(u"((a+)+)$", std::u16string(40, u'a') + u"!"), std::nullopt);
}

TEST(RunBounds, ScanRetriedFromEveryPositionOfLongSubjectFails) {
    EXPECT_EQ(firstGroups(u"(a.*?[yz])", std::u16string(fourMebibytes, u'a')), std::nullopt);
}

TEST(RunBounds, ScanInLookaheadRetriedFromEveryPositionFails) {
    EXPECT_EQ(firstGroups(u"(?=(a.*?[yz]))", std::u16string(fourMebibytes, u'a')), std::nullopt);
}

TEST(RunBounds, MatchesFoundBeforeTheBoundStayFound) {
    const std::u16string subject = u"ay" + std::u16string(fourMebibytes, u'a');
    EXPECT_EQ(firstGroups(u"(?=(a.*?[yz]))", subject), std::vector<std::u16string>{u"ay"});
}

TEST(RunBounds, LazyScanOverLongLineRunsToItsMatch) {
    // Within the bound of a search for subjects up to two million units: a scan over all of it.
    constexpr std::size_t twoMillion = 2'000'000;
    const std::u16string line = u"x/s/abc ";
    std::u16string subject;
    while (subject.size() + line.size() < twoMillion - 10) {
        subject += line;
    }
    const auto groups = firstGroups(u"x/s/(.*?[~\\s])\\W", subject + u"x/s/end !");
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 1U);
    EXPECT_TRUE(groups->front() == subject.substr(4) + u"x/s/end ");
}

TEST(RunBounds, TooManyStoredGroupsFails) {
    std::u16string manyGroups;
    for (int group = 0; group < 1000; ++group) {
        manyGroups += u"()";
    }
    EXPECT_EQ(firstGroups(manyGroups, std::u16string(10'000, u'a')), std::nullopt);
}

}  // namespace
