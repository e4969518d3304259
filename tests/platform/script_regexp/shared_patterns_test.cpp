// Compiled patterns are kept for the process and shared: threads that run the same patterns at
// once each get their own, correct matches.
#include "engine_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_support::firstGroups;

TEST(SharedPatterns, ThreadsRunningTheSamePatternsGetTheirOwnMatches) {
    struct Case {
        std::u16string pattern;
        std::u16string subject;
        std::vector<std::u16string> expected;
    };
    // More patterns than the process keeps, so that threads also evict each other's.
    std::vector<Case> cases;
    for (int number = 0; number < 24; ++number) {
        const std::u16string digits(static_cast<std::size_t>(number % 9 + 1), u'7');
        cases.push_back({u"x" + std::u16string(1, static_cast<char16_t>(u'a' + number)) + u"(\\d+)",
                         u"xA" + digits + u" x" +
                             std::u16string(1, static_cast<char16_t>(u'a' + number)) + digits,
                         {digits}});
        if (number == 0) {
            cases.back().expected.insert(cases.back().expected.begin(), digits);
        }
    }
    std::array<std::vector<bool>, 4> correct;
    std::vector<std::thread> threads;
    for (std::size_t thread = 0; thread < correct.size(); ++thread) {
        threads.emplace_back([&cases, &results = correct[thread], thread] {
            for (int round = 0; round < 50; ++round) {
                for (std::size_t index = 0; index < cases.size(); ++index) {
                    const Case& testCase = cases[(index + thread * 5) % cases.size()];
                    results.push_back(firstGroups(testCase.pattern, testCase.subject) ==
                                      testCase.expected);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& results : correct) {
        EXPECT_EQ(std::count(results.begin(), results.end(), false), 0);
    }
}

}  // namespace
