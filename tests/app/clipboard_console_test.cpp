// The console script that copies sample links: its transcript must stay as recorded.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "desktop_host/emulated_setup.h"
#include "clipboard/link_extractor.h"
#include "resolver/share_resolver.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(ClipboardConsoleTranscript, CopiedSampleLinksFillTheListAsRecorded) {
    if (lornette::shareDomain != "pan.example.com" ||
        lornette::resolverBaseUrl != "http://resolver.example.com/") {
        GTEST_SKIP() << "the script and its transcript name the default addresses";
    }
    const std::string folder = LORNETTE_CONSOLE_SCRIPTS;
    std::istringstream script(readFile(folder + "/clipboard.txt"));
    std::ostringstream transcript;
    EXPECT_EQ(emu::console::runConsole(script, transcript, lornette::emulatedProgramSetup()), 0);
    EXPECT_EQ(transcript.str(), readFile(folder + "/clipboard.expected"));
}

}  // namespace
