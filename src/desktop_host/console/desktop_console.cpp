#include "desktop_host/console/desktop_console.h"

#include <atomic>
#include <istream>
#include <stdexcept>
#include <string_view>

#include "desktop_host/console/console_banner.h"
#include "desktop_host/console/console_session.h"
#include "platform/emu/control.h"

namespace desktop_console {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kPrompt = "desktop> ";

}  // namespace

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
