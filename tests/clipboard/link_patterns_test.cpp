// The six link patterns in order over a text source: which pattern takes which clipboard text,
// with what share id and code, and how the search reads the text. Speaks only the platform's
// API, so the tests built for Windows run it against the platform's own RegExp object.
#include "clipboard/link_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/link_extraction_cases.h"
#include "support/cp936.h"
#include "support/wine.h"

namespace {

using lornette::FoundShareLink;
using test_support::ExtractionCase;

class LinkPatterns : public ::testing::TestWithParam<ExtractionCase> {};

TEST_P(LinkPatterns, TakeTheTextWithTheFirstAcceptingPattern) {
    const ExtractionCase& c = GetParam();
    if (c.wineDeviation != nullptr) {
        LORNETTE_SKIP_UNDER_WINE_SCRIPT_ENGINE(c.wineDeviation);
    }
    const std::string text = test_support::clipboardBytes(c);
    lornette::RegexObject regex;
    const std::optional<FoundShareLink> found =
        lornette::findShareLink(regex, [&text] { return text; });
    test_support::expectFoundAsTheCaseSays(found, c);
}

INSTANTIATE_TEST_SUITE_P(ClipboardTexts, LinkPatterns,
                         ::testing::ValuesIn(test_support::extractionCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Each pattern reads the clipboard afresh and sees it as it is at that moment.
TEST(LinkExtractionReads, EachPatternReadsTheTextAfresh) {
    std::vector<std::string> texts(6, "no link here");
    texts[4] = test_support::withDomain("{d}/s/1Late");
    std::size_t reads = 0;
    lornette::RegexObject regex;
    const auto found = lornette::findShareLink(
        regex, [&] { return texts.at(std::min(reads++, texts.size() - 1)); });
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->pattern, 5);
    EXPECT_EQ(found->link.shareId, "1Late");
    EXPECT_EQ(reads, 5u);
}

TEST(LinkExtractionReads, ATextWithoutLinkIsReadOncePerPattern) {
    std::size_t reads = 0;
    lornette::RegexObject regex;
    EXPECT_FALSE(lornette::findShareLink(regex, [&] {
                     ++reads;
                     return std::string("nothing");
                 }).has_value());
    EXPECT_EQ(reads, 6u);
}

}  // namespace
