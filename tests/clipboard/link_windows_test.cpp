// The windows of a clipboard text that the link patterns run over: from the first line holding
// the share domain to the second line after the last of a chain of such lines.
#include "clipboard/link_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lornette::DomainInBytes;
using lornette::nextLinkWindow;

std::vector<std::string> windowsOf(const std::string& text, const DomainInBytes& domain) {
    std::vector<std::string> windows;
    for (auto window = nextLinkWindow(text, 0, domain); window;
         window = nextLinkWindow(text, window->end, domain)) {
        windows.push_back(text.substr(window->begin, window->end - window->begin));
    }
    return windows;
}

struct WindowCase {
    const char* name;
    std::string text;
    std::vector<std::string> windows;
};

const std::string farLine(20 * 1024, 'x');

const WindowCase kWindowCases[] = {
    {"NoDomain", "one\ntwo\n", {}},
    {"DomainWithTwoLinesAfter",
     "a\nb pan.example.com/s/1\nc\nd\ne\n",
     {"b pan.example.com/s/1\nc\nd\n"}},
    {"DomainOnTheLastLine", "a\npan.example.com/s/1", {"pan.example.com/s/1"}},
    {"FewerLinesAfterThanTwo", "pan.example.com/s/1\nc", {"pan.example.com/s/1\nc"}},
    {"DomainTwiceOnALine",
     "pan.example.com pan.example.com\nb\nc\nd",
     {"pan.example.com pan.example.com\nb\nc\n"}},
    {"ChainOfLinesTwoApart",
     "pan.example.com 1\nb\npan.example.com 2\nd\ne\nf\n",
     {"pan.example.com 1\nb\npan.example.com 2\nd\ne\n"}},
    {"LinesThreeApartButNearJoin",
     "pan.example.com 1\nb\nc\npan.example.com 2\n",
     {"pan.example.com 1\nb\nc\npan.example.com 2\n"}},
    {"FarApartMakeTwoWindows",
     "pan.example.com 1\nb\nc\n" + farLine + "\npan.example.com 2",
     {"pan.example.com 1\nb\nc\n", "pan.example.com 2"}},
};

class LinkWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(LinkWindows, RunFromTheDomainsLineToTwoLinesAfterTheLastNearOne) {
    EXPECT_EQ(windowsOf(GetParam().text, DomainInBytes("pan.example.com")), GetParam().windows);
}

INSTANTIATE_TEST_SUITE_P(Texts, LinkWindows, testing::ValuesIn(kWindowCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LinkWindows, AreTheWholeTextWhenTheDomainIsNotToldApart) {
    const DomainInBytes domain("pan\\.example\\.com");
    EXPECT_EQ(windowsOf("no domain\nhere", domain), std::vector<std::string>{"no domain\nhere"});
    EXPECT_EQ(windowsOf("", domain), std::vector<std::string>{});
}

}  // namespace
