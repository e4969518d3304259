#include "desktop_host/console/desktop_console.h"

#include <array>
#include <atomic>
#include <chrono>
#include <istream>
#include <map>
#include <stdexcept>

#include "desktop_host/console/console_session.h"
#include "desktop_host/console/desktop_events.h"
#include "desktop_host/console/resolver_standin.h"
#include "platform/emu/control.h"

namespace desktop_console {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

// How long the console waits for the desktop to come to rest after each action.
constexpr std::chrono::milliseconds kSettleTimeout{5000};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kPrompt = "desktop> ";
constexpr const char* kBanner =
    "Lornette, running on an emulated Windows desktop.\n"
    "You are the desktop's user: type one action per line (\"help\" lists them by name,\n"
    "\"help all\" in full, \"quit\" ends). Chinese texts come with their English meaning\n"
    "in [brackets].\n";

// The sample shares of the resolver stand-in and the whole road from a copied link to saved
// files, with the download manager stand-in already registered.
std::string banner(const std::string& shareDomain, bool downloaderInstalled) {
    if (shareDomain.empty()) {
        return kBanner;
    }
    const std::string link = "https://" + shareDomain + "/s/";
    std::string text = std::string(kBanner) +
                       "The resolver stand-in knows the shares 1SampleFiles (three files),\n"
                       "1LockedFiles (one file; a link carries its code as \"提取码: ab12\"\n"
                       "[extraction code: ab12]), 1EmptyShare (no file) and 1AwkwardNames (names\n"
                       "with a quotation mark, a backslash, a space).\n";
    if (downloaderInstalled) {
        text += std::string("The download manager stand-in is registered at ") +
                kNewcomerDownloader +
                "\n"
                "(\"registry missing\" before \"start\" takes it away). The road to saved "
                "files:\n";
    } else {
        text += "The road to a filled list:\n";
    }
    text +=
        "  start                 the program starts in the notification area\n"
        "  ok                    answers its first-run notice\n"
        "  copy " +
        link +
        "1SampleFiles\n"
        "                        the link's files fill the list\n"
        "  copy " +
        link +
        "1LockedFiles 提取码: ab12\n"
        "                        the same with an extraction code\n"
        "  show                  prints the list\n";
    if (downloaderInstalled) {
        text +=
            "  tick all              ticks every row (\"tick 0\" one row)\n"
            "  press Download        hands the ticked rows to the download manager\n"
            "  await-downloads       its dialogs come and go, clicked by the program\n"
            "  dir C:\\Users\\User\\Downloads\n"
            "                        lists the saved files (\"type readme.txt\" prints one:\n"
            "                        paths may be relative to the current folder, \"cd\")\n"
            "A script piped in instead starts on a bare desktop: no banner, no prompt, and no\n"
            "stand-in unless it says \"downloader " +
            std::string(kNewcomerDownloader) + "\".\n";
    }
    return text;
}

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
std::unique_ptr<ResolverStandIn> startResolverStandIn(const ProgramSetup& setup) {
    if (setup.resolverBaseUrl.empty()) {
        return nullptr;
    }
    auto standIn = std::make_unique<ResolverStandIn>();
    emu::control::mapHost(hostOfUrl(setup.resolverBaseUrl), "127.0.0.1", standIn->port());
    return standIn;
}

}  // namespace

Session::~Session() = default;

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
      interactive_(interactive) {
    defineCommands();
}

void Session::printUsage(const std::string& name) {
    output_.print("usage: " + commands_.find(name)->usage);
}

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
        printUsage(name);
        failures_.note("\"" + line + "\" was not understood");
        return !over_;
    }
    if (command->run(rest) == Outcome::PrintUsage) {
        printUsage(name);
    }
    settle();
    if (output_.linesPrinted() == before && !over_) {
        output_.print("nothing visible happened");
    }
    return !over_;
}

void Session::settle() {
    // The program's timer pausing before a click is not work the last action left unfinished;
    // the commands that wait for the timer's work say so by name.
    time_.awaitRest(kSettleTimeout);
    time_.recordTimerTicks();
    road_.observe();
    printDesktopEvents(output_, program_);
}

std::string Session::newsWhileWaiting() {
    return output_.news([this] {
        time_.recordTimerTicks();
        road_.observe();
        printDesktopEvents(output_, program_);
    });
}

bool Session::installNewcomerDownloader() {
    return desktopSetup_.installNewcomerDownloader();
}

void Session::end() {
    over_ = true;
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

void requestInterrupt() noexcept {
    interrupted = true;
}

bool interruptRequested() noexcept {
    return interrupted;
}

int runConsole(const LineReader& readLine, std::ostream& out, const ProgramSetup& setup,
               bool interactive) {
    interrupted = false;
    try {
        emu::control::reset();
    } catch (const std::runtime_error& error) {
        out << error.what() << '\n';
        return 1;
    }
    Session session(out, setup, interactive);
    if (interactive) {
        // A newcomer at a terminal goes the whole road without setting the desktop up first.
        const bool installed = session.installNewcomerDownloader();
        out << banner(setup.shareDomain, installed) << std::flush;
    }
    std::string line;
    bool first = true;
    LineRead read = LineRead::Line;
    const News news = [&session] { return session.newsWhileWaiting(); };
    while (!interrupted) {
        read = readLine(interactive ? kPrompt : nullptr, line, news);
        if (read != LineRead::Line || interrupted) {
            break;
        }
        if (first && line.starts_with(kByteOrderMark)) {
            line.erase(0, kByteOrderMark.size());
        }
        first = false;
        if (!session.execute(line)) {
            break;
        }
    }
    if (interactive && read != LineRead::Line) {
        out << '\n';  // the end of input left the cursor on the prompt's line
    }
    const int status = session.finish(interrupted || read == LineRead::Interrupted);
    emu::control::reset();
    return status;
}

int runConsole(std::istream& in, std::ostream& out, const ProgramSetup& setup, bool interactive) {
    const LineReader fromStream = [&](const char* prompt, std::string& line, const News&) {
        if (prompt != nullptr) {
            out << prompt << std::flush;
        }
        return std::getline(in, line) ? LineRead::Line : LineRead::EndOfInput;
    };
    return runConsole(fromStream, out, setup, interactive);
}

}  // namespace desktop_console
