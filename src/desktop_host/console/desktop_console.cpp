#include "desktop_host/console/desktop_console.h"

#include <array>
#include <chrono>
#include <istream>
#include <map>
#include <stdexcept>

#include "desktop_host/console/console_session.h"
#include "platform/emu/control.h"

namespace desktop_console {

namespace {

// How long the console waits for the desktop to come to rest after each action.
constexpr std::chrono::milliseconds kSettleTimeout{5000};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kPrompt = "desktop> ";
constexpr const char* kBanner =
    "Lornette, running on an emulated Windows desktop.\n"
    "You are the desktop's user: type one action per line, such as \"start\" to start the\n"
    "program, \"help\" to list every command, \"quit\" to end. The program's Chinese texts are\n"
    "shown with their English meaning in brackets.\n";

// The sample shares of the resolver stand-in and one first thing to try with them.
std::string banner(const std::string& shareDomain) {
    if (shareDomain.empty()) {
        return kBanner;
    }
    return std::string(kBanner) +
           "The stand-in share resolver knows three sample shares: 1SampleFiles (three files),\n"
           "1LockedFiles (one file, extraction code ab12) and 1EmptyShare (no file). To begin,\n"
           "start the program, answer each notice with \"ok\", copy the sample link and look at\n"
           "the list:\n"
           "  start\n"
           "  copy https://" +
           shareDomain +
           "/s/1SampleFiles\n"
           "  show\n";
}

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The line with each control character shown as its Unicode control picture (U+2400 to U+241F,
// U+2421 for DEL), so that a carriage return cannot move a terminal's cursor and the echo cannot
// be taken for the escapes "copy" understands.
std::string echoed(const std::string& line) {
    std::string shown;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            const unsigned picture = byte == 0x7F ? 0x2421 : 0x2400 + byte;
            shown += static_cast<char>(0xE0 | (picture >> 12));
            shown += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            shown += static_cast<char>(0x80 | (picture & 0x3F));
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

Session::Session(std::ostream& out, const ProgramSetup& setup, bool interactive)
    : out_(out), setup_(setup), interactive_(interactive) {
    defineCommands();
    startResolverStandIn();
}

void Session::define(const std::string& name, std::string usage, std::string help,
                     std::function<void(const std::string& rest)> run) {
    commands_[name] = Command{std::move(usage), std::move(help), std::move(run)};
    commandOrder_.push_back(name);
}

bool Session::argumentsFit(const std::string& name, const std::string& rest) const {
    const std::string& usage = commands_.at(name).usage;
    if (usage == name) {
        return rest.empty();
    }
    // Something is required unless one of the usage's forms takes nothing or only options.
    bool required = true;
    for (std::size_t start = 0; start != std::string::npos;) {
        const auto bar = usage.find(" | ", start);
        std::string form = usage.substr(start, bar == std::string::npos ? bar : bar - start);
        if (form.starts_with(name)) {
            form.erase(0, name.size());
        }
        if (form.empty() || form.starts_with(" [")) {
            required = false;
        }
        start = bar == std::string::npos ? bar : bar + 3;
    }
    return !required || !rest.empty();
}

void Session::printUsage(const std::string& name) {
    print("usage: " + commands_.at(name).usage);
}

bool Session::execute(const std::string& rawLine) {
    const std::string line = trimmed(rawLine);
    if (line.empty() || line.front() == '#') {
        return !over_;
    }
    if (!interactive_) {
        print("> " + echoed(line));
    }
    const std::size_t before = linesPrinted_;
    const auto space = line.find_first_of(" \t");
    const std::string name = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space + 1));
    const auto command = commands_.find(name);
    if (command == commands_.end()) {
        print("unknown command \"" + name + "\"; \"help\" lists the commands");
        return !over_;
    }
    if (!argumentsFit(name, rest)) {
        printUsage(name);
        return !over_;
    }
    command->second.run(rest);
    settle();
    if (linesPrinted_ == before && !over_) {
        print("nothing visible happened");
    }
    return !over_;
}

void Session::settle() {
    // The program's timer pausing before a click is not work the last action left unfinished;
    // the commands that wait for the timer's work say so by name.
    if (!emu::control::waitUntilIdle(kSettleTimeout, emu::control::TimerPauses::Resting)) {
        reportActivity(kSettleTimeout);
    }
    recordTimerTicks();
    for (const emu::control::DesktopEvent& event : emu::control::takeEvents()) {
        printEvent(event);
    }
}

void Session::reportActivity(std::chrono::milliseconds waited) {
    // Per program: threads running, waiting for their time, and pausing in a timer's work.
    std::map<std::string, std::array<int, 3>> threads;
    for (const emu::control::ActiveThread& thread : emu::control::activeThreads()) {
        auto& counts = threads[thread.imagePath.substr(thread.imagePath.find_last_of('\\') + 1)];
        ++counts[!thread.waitingForTime ? 0 : thread.handlingTimerMessage ? 2 : 1];
    }
    std::string line;
    for (const auto& [image, counts] : threads) {
        line += (line.empty() ? "" : "; ") + emu::control::utf8FromAnsi(image) + ": " +
                std::to_string(counts[0]) + " running, " + std::to_string(counts[1]) +
                " waiting for their time, " + std::to_string(counts[2]) +
                " pausing in a timer's work";
    }
    print("gave up waiting for the desktop to come to rest after " +
          std::to_string(waited.count() / 1000) +
          " s; threads at work: " + (line.empty() ? "none any more" : line));
}

void Session::end() {
    over_ = true;
}

int Session::finish() {
    settle();
    if (!programRunning()) {
        print("desktop ended");
        return 0;
    }
    const auto boxes = emu::control::openMessageBoxes();
    print(std::string("the program is still running") +
          (boxes.empty() ? "" : " with a message box open") +
          "; it ends with the desktop (exit status 1)");
    return 1;
}

void Session::print(const std::string& line) {
    out_ << line << '\n' << std::flush;
    ++linesPrinted_;
}

int runConsole(std::istream& in, std::ostream& out, const ProgramSetup& setup, bool interactive) {
    try {
        emu::control::reset();
    } catch (const std::runtime_error& error) {
        out << error.what() << '\n';
        return 1;
    }
    Session session(out, setup, interactive);
    if (interactive) {
        out << banner(setup.shareDomain);
    }
    const auto prompt = [&] {
        if (interactive) {
            out << kPrompt << std::flush;
        }
        return true;
    };
    std::string line;
    bool first = true;
    while (prompt() && std::getline(in, line)) {
        if (first && line.starts_with(kByteOrderMark)) {
            line.erase(0, kByteOrderMark.size());
        }
        first = false;
        if (!session.execute(line)) {
            break;
        }
    }
    if (interactive && !in) {
        out << '\n';  // the end of input left the cursor on the prompt's line
    }
    const int status = session.finish();
    emu::control::reset();
    return status;
}

}  // namespace desktop_console
