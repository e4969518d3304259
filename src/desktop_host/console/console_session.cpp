#include "desktop_host/console/console_session.h"

#include <chrono>

#include "desktop_host/console/desktop_events.h"
#include "platform/emu/control.h"
#include "standins/resolver/resolver_standin.h"

namespace desktop_console {

namespace {

// How long the console waits for the desktop to come to rest after each action.
constexpr std::chrono::milliseconds kSettleTimeout{5000};

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The resolver stand-in the program's queries go to, reached through the resolver's host name;
// none when the program names no resolver.
std::unique_ptr<resolver_standin::ResolverStandIn> startResolverStandIn(const ProgramSetup& setup) {
    if (setup.resolverBaseUrl.empty()) {
        return nullptr;
    }
    auto standIn = std::make_unique<resolver_standin::ResolverStandIn>();
    emu::control::mapHost(resolver_standin::hostOfUrl(setup.resolverBaseUrl), "127.0.0.1",
                          standIn->port());
    return standIn;
}

}  // namespace

Session::Session(std::ostream& out, const ProgramSetup& setup, bool interactive)
    : output_(out),
      program_(setup),
      time_(output_, program_, [this] { road_.observe(); }),
      resolver_(startResolverStandIn(program_.setup())),
      road_(output_, program_, time_, resolver_.get()),
      desktopSetup_(output_, program_),
      files_(output_),
      programCommands_(output_, program_, desktopSetup_),
      resultList_(output_, program_, time_),
      downloads_(output_, road_.startedProcesses(), time_, failures_),
      clipboard_(output_, road_, time_),
      foreignWindows_(output_, time_),
      desktopLook_(output_, program_, foreignWindows_),
      firstInstance_(output_, program_),
      interactive_(interactive) {
    defineCommands();
}

Session::~Session() = default;

bool Session::execute(const std::string& rawLine) {
    failures_.lineRead();
    const std::string line = trimmed(rawLine);
    if (line.empty() || line.front() == '#') {
        return !over_;
    }
    if (!interactive_) {
        output_.print("> " + line);
    }
    const std::size_t before = output_.linesPrinted();
    const auto space = line.find_first_of(" \t");
    const std::string name = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space + 1));
    const Command* command = commands_.find(name);
    if (command == nullptr) {
        output_.print("unknown command \"" + name + "\"; \"help\" lists the commands");
        failures_.note("\"" + line + "\" was not understood");
        return !over_;
    }
    if (!fits(command->syntax, rest)) {
        printUsage(*command);
        failures_.note("\"" + line + "\" was not understood");
        return !over_;
    }
    if (command->run(rest) == Outcome::PrintUsage) {
        printUsage(*command);
    }
    settle();
    if (output_.linesPrinted() == before && !over_) {
        output_.print("nothing visible happened");
    }
    return !over_;
}

void Session::printUsage(const Command& command) {
    output_.print("usage: " + command.usage);
}

void Session::settle() {
    // The program's timer pausing before a click is not work the last action left unfinished;
    // the commands that wait for the timer's work say so by name.
    time_.awaitRest(kSettleTimeout);
    look();
}

void Session::look() {
    time_.recordTimerTicks();
    road_.observe();
    printDesktopEvents(output_, program_);
}

std::string Session::newsWhileWaiting() {
    return output_.news([this] { look(); });
}

bool Session::installNewcomerDownloader() {
    return desktopSetup_.installNewcomerDownloader();
}

int Session::finish(bool interruptedByUser) {
    settle();
    const auto boxes = emu::control::openMessageBoxes();
    const std::string ending = !program_.running()
                                   ? "desktop ended"
                                   : std::string("desktop ended; the program was still running") +
                                         (boxes.empty() ? "" : " with a message box open") +
                                         " and ended with it";
    if (interruptedByUser) {
        output_.print("interrupted (Ctrl+C): " + ending + " (exit status 130)");
        return 130;
    }
    if (failures_.count() == 0) {
        output_.print(ending + " (exit status 0)");
        return 0;
    }
    output_.print(ending + " (exit status 1: " + std::to_string(failures_.count()) +
                  (failures_.count() == 1 ? " line" : " lines") +
                  " did not go as typed; the first: " + failures_.first() + ")");
    return 1;
}

}  // namespace desktop_console
