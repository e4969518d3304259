// The console scripts in tests/app/console: their transcripts and the console's exit status must
// stay as recorded.
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "clipboard/link_extractor.h"
#include "desktop_host/emulated_setup.h"
#include "resolver/share_resolver.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Window handles come from a counter that other runs in the same process move on, so each is
// replaced by its order of first appearance: two windows still differ, one window stays the same.
std::string withHandlesNumbered(const std::string& transcript) {
    static const std::regex handle(R"(\b0x[0-9a-f]+)");
    std::map<std::string, std::size_t> numbers;
    std::string result;
    auto rest = transcript.cbegin();
    for (std::sregex_iterator it(transcript.begin(), transcript.end(), handle), end; it != end;
         ++it) {
        result.append(rest, (*it)[0].first);
        const auto [entry, added] = numbers.try_emplace(it->str(), numbers.size() + 1);
        result += "<handle " + std::to_string(entry->second) + ">";
        rest = (*it)[0].second;
    }
    result.append(rest, transcript.cend());
    return result;
}

// On the real clock the desktop's times differ from run to run; a script that stops the clock
// ("clock manual") prints the same times every time, and keeps them.
std::string withRealTimesBlanked(const std::string& transcript) {
    static const std::regex time(R"(at -?[0-9]+ ms( \(timer tick [0-9]+ \+ [0-9]+ ms\))?)");
    return std::regex_replace(transcript, time, "at <time>");
}

struct Script {
    const char* name;  // <name>.txt is the input, <name>.expected the transcript
    bool interactive;  // read as from a terminal
    int exitStatus;    // 1 when a line did not go as typed
    // The script copies links of the compiled-in share domain and its transcript shows the
    // resolver's answers, so it holds only for the default addresses.
    bool namesDefaultAddresses = false;
};

bool defaultAddresses() {
    return lornette::shareDomain == "pan.example.com" &&
           lornette::resolverBaseUrl == "http://resolver.example.com/";
}

class ConsoleTranscript : public ::testing::TestWithParam<Script> {};

TEST_P(ConsoleTranscript, PrintsWhatWasRecorded) {
    const Script& script = GetParam();
    if (script.namesDefaultAddresses && !defaultAddresses()) {
        GTEST_SKIP() << "the script and its transcript name the default addresses";
    }
    const std::string folder = LORNETTE_CONSOLE_SCRIPTS;
    const std::string commands = readFile(folder + "/" + script.name + ".txt");
    std::istringstream input(commands);
    std::ostringstream transcript;
    EXPECT_EQ(desktop_console::runConsole(input, transcript, lornette::emulatedProgramSetup(),
                                          script.interactive),
              script.exitStatus);
    // After a deliberate change of what the console prints, LORNETTE_RECORD_TRANSCRIPTS=1 writes
    // the new transcripts for review in the diff.
    if (std::getenv("LORNETTE_RECORD_TRANSCRIPTS") != nullptr) {
        std::ofstream(folder + "/" + script.name + ".expected", std::ios::binary)
            << transcript.str();
    }
    const bool realClock = commands.find("\nclock manual") == std::string::npos &&
                           !commands.starts_with("clock manual");
    const auto comparable = [&](const std::string& text) {
        const std::string numbered = withHandlesNumbered(text);
        return realClock ? withRealTimesBlanked(numbered) : numbered;
    };
    EXPECT_EQ(comparable(transcript.str()),
              comparable(readFile(folder + "/" + script.name + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ConsoleTranscript,
    ::testing::Values(
        // A newcomer's walk through the program; the timer's sweep over other dialogs.
        Script{"walkthrough", false, 0}, Script{"automation", false, 0},
        Script{"second_start", false, 0},
        // A copied link through the list and the download manager stand-in to files on the drive.
        Script{"download", false, 0, true},
        // Copied sample links fill the list from the resolver stand-in.
        Script{"clipboard", false, 0, true},
        // Every action says what happened or why nothing did; menu items by number.
        Script{"feedback", false, 0},
        // Missing, extra and out-of-range arguments get the usage line and change nothing.
        Script{"arguments", false, 1},
        // The notification area switched off and on: no icon listed, clicked or left behind.
        Script{"shell", false, 0},
        // The input ends with the program still running and its box open.
        Script{"ending", false, 0},
        // Saved with a byte-order mark, before a comment or before the first command.
        Script{"byte_order_mark", false, 0}, Script{"byte_order_mark_first_command", false, 0},
        // At a terminal: a banner, naming the sample link, and prompts, and typed lines are not
        // shown a second time.
        Script{"terminal", true, 0, true},
        // The first thing the banner suggests, and the help's groups of command names.
        Script{"first_steps", true, 0, true},
        // Lookalike dialogs told apart by handle, label, place and foreground; hidden ones on ask.
        Script{"window_list", false, 0},
        // Windows of any class, and buttons of any title, made to show what the timer leaves alone.
        Script{"lookalike_windows", false, 0},
        // The cursor is back where it was after the timer's click.
        Script{"cursor", false, 0},
        // A timer tick running into the next neither holds up a command nor cuts short a wait
        // for its input.
        Script{"busy_timer", false, 0, true},
        // A carriage return inside a line is echoed visibly; "copy" takes CR LF line ends.
        Script{"control_characters", false, 1, true},
        // Every copied text's fate, set-up while the program runs, one row ticked and handed on.
        Script{"road", false, 0, true},
        // Paths relative to the current folder, from a drive's root, and drives themselves.
        Script{"paths", false, 0},
        // Awkward names listed as the page says, shown whole in a tip, handed over as plain names.
        Script{"hostile_names", false, 0, true}),
    [](const ::testing::TestParamInfo<Script>& script) { return std::string(script.param.name); });

}  // namespace
