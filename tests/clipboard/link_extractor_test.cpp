// Share-link extraction through the clipboard of the emulated desktop: the worker's reader gives
// the link patterns the clipboard's text as it stands, and nothing while another thread holds it.
#include "clipboard/link_extractor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clipboard/link_extraction_cases.h"
#include "support/cp936.h"
#include "support/emulated_desktop.h"

namespace {

using lornette::FoundShareLink;
using test_support::ExtractionCase;

class LinkExtraction : public test_support::EmulatedDesktopTest,
                       public ::testing::WithParamInterface<ExtractionCase> {};

TEST_P(LinkExtraction, ReadsTheClipboardTextWithTheFirstAcceptingPattern) {
    const ExtractionCase& c = GetParam();
    emu::control::copyText(test_support::clipboardBytes(c));
    lornette::RegexObject regex;
    const std::optional<FoundShareLink> found =
        lornette::findShareLink(regex, lornette::readClipboardText);
    test_support::expectFoundAsTheCaseSays(found, c);
}

INSTANTIATE_TEST_SUITE_P(ClipboardTexts, LinkExtraction,
                         ::testing::ValuesIn(test_support::extractionCases()),
                         [](const auto& param) { return std::string(param.param.name); });

class ClipboardReading : public test_support::EmulatedDesktopTest {};

// The reader opens the clipboard with no window and gets nothing while another thread holds it.
TEST_F(ClipboardReading, GetsNothingWhileAnotherThreadHoldsTheClipboard) {
    emu::control::copyText("text");
    emu::control::ForeignProgram other("C:\\Other\\other.exe");
    other.run([] { ASSERT_TRUE(OpenClipboard(nullptr)); });
    EXPECT_EQ(lornette::readClipboardText(), "");
    other.run([] { CloseClipboard(); });
    EXPECT_EQ(lornette::readClipboardText(), "text");
}

}  // namespace
