// lornette_probe: reads the program's windows through the platform's own calls for the black-box
// scenario under Wine. Each command prints plain lines and exits 0 when done, 1 when what it reads
// is not there, 2 on wrong arguments.
#include <memory>
#include <string>
#include <vector>

#include "probe.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace {

struct Command {
    const wchar_t* name;
    size_t minimumArguments;
    size_t maximumArguments;
    probe::ExitCode (*run)(probe::Arguments);
    const char* usage;
};

constexpr Command kCommands[] = {
    {L"rows", 0, 0, probe::printRows, "rows"},
    {L"check-box", 1, 1, probe::printCheckBox, "check-box <row>"},
    {L"foreground", 0, 0, probe::printForeground, "foreground"},
    {L"zorder", 0, 0, probe::printZOrder, "zorder"},
    {L"windows", 1, 2, probe::printWindowsOfClass, "windows <class> [title]"},
    {L"window-at", 2, 2, probe::printWindowAt, "window-at <x> <y>"},
    {L"catch-clicks", 2, 2, probe::catchClicks, "catch-clicks <record file> <ready file>"},
    {L"stop-catching", 0, 0, probe::stopCatching, "stop-catching"},
    {L"script-engine", 0, 0, probe::printScriptEngine, "script-engine"},
    {L"watch-rows", 2, 2, probe::watchRows, "watch-rows <rows> <seconds>"},
    {L"bare-list", 1, 1, probe::measureBareList, "bare-list <rows>"},
    {L"tips", 0, 0, probe::printTips, "tips"},
    {L"copy-links", 2, 3, probe::copyLinks,
     "copy-links <text before the number> <count> [text after it]"},
    {L"watch-answers", 2, 2, probe::watchAnswers, "watch-answers <limit in ms> <stop file>"},
    {L"clipboard-viewer", 0, 0, probe::printClipboardViewer, "clipboard-viewer"},
    {L"watch-clipboard-chain", 1, 1, probe::watchClipboardChain,
     "watch-clipboard-chain <ready file>"},
    {L"stop-watching-chain", 0, 0, probe::stopWatchingChain, "stop-watching-chain"},
    {L"press-download", 0, 0, probe::pressDownload, "press-download"},
};

struct LocalFreer {
    void operator()(wchar_t** memory) const { LocalFree(memory); }
};

// The arguments from the UTF-16 command line: the C runtime's argv holds them in the ANSI code
// page, which cannot carry every character of a title.
std::vector<std::wstring> commandLineArguments() {
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreer> arguments{
        CommandLineToArgvW(GetCommandLineW(), &count)};
    if (!arguments) {
        return {};
    }
    return {arguments.get(), arguments.get() + count};
}

probe::ExitCode printUsage() {
    probe::complain("usage:");
    for (const Command& command : kCommands) {
        probe::complain(std::string{"  lornette_probe "} + command.usage);
    }
    return probe::kBadUsage;
}

probe::ExitCode dispatch(const std::vector<std::wstring>& arguments) {
    if (arguments.size() < 2) {
        return printUsage();
    }
    const probe::Arguments rest{arguments.begin() + 2, arguments.end()};
    for (const Command& command : kCommands) {
        if (arguments[1] != command.name) {
            continue;
        }
        if (rest.size() < command.minimumArguments || rest.size() > command.maximumArguments) {
            probe::complain(std::string{"usage: lornette_probe "} + command.usage);
            return probe::kBadUsage;
        }
        return command.run(rest);
    }
    probe::complain("unknown command: " + probe::utf8(arguments[1]));
    return printUsage();
}

}  // namespace

int main() {
    return dispatch(commandLineArguments());
}
