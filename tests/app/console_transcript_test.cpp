// The console scripts in tests/app/console: their transcripts must stay as recorded.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "desktop_host/emulated_setup.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(ConsoleTranscript, EachScriptPrintsWhatWasRecorded) {
    const std::string folder = LORNETTE_CONSOLE_SCRIPTS;
    for (const char* name : {"walkthrough", "automation", "second_start"}) {
        SCOPED_TRACE(name);
        std::istringstream script(readFile(folder + "/" + name + ".txt"));
        std::ostringstream transcript;
        EXPECT_EQ(emu::console::runConsole(script, transcript, lornette::emulatedProgramSetup()),
                  0);
        EXPECT_EQ(transcript.str(), readFile(folder + "/" + name + ".expected"));
    }
}

}  // namespace
