// The desktop console: a person, or a script, acts as the emulated desktop's user through
// standard input, one action per line, and reads what the desktop shows as it happens. It speaks
// UTF-8; inside the desktop every text is code page 936.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/win32.h"

namespace desktop_console {

// What the console needs to know of the program it runs.
struct ProgramSetup {
    std::string imagePath;        // where the executable lies on the desktop
    std::string mainWindowClass;  // the class of the program's main window
    HKEY registryHive = nullptr;  // the registry value the program reads at start
    std::string registryKey;
    std::function<int()> entry;     // the program, run on its process's main thread
    std::string instanceEventName;  // the named event a running instance holds
    // Puts a stand-in for the download manager at a Windows path; none when the host has none.
    std::function<void(const std::string& imagePath)> installDownloaderStandIn;
    // The share resolver's address, whose host the console sends to its resolver stand-in.
    std::string resolverBaseUrl;
    // Set for a program whose globals live in the host: it runs at most once at a time (see
    // emu::control::LaunchOptions).
    std::string oncePerHostKey;
    // The domain of the share links the program finds, for the sample link the banner suggests.
    std::string shareDomain;
};

// Runs the console until "quit" or the end of input; returns the console's exit status: 0 when
// the program is not running at the end, 1 when it still was (it ends with the desktop). An
// interactive console, read from a terminal, greets its user and prompts for every line, and
// leaves the echo of typed lines to the terminal; a script's transcript has neither.
int runConsole(std::istream& in, std::ostream& out, const ProgramSetup& setup,
               bool interactive = false);

// Reads the next line into `line`, showing `prompt` first unless it is null; false at the end of
// input. A line editor at a terminal shows the prompt itself.
using LineReader = std::function<bool(const char* prompt, std::string& line)>;
// As above, with the lines from a reader.
int runConsole(const LineReader& readLine, std::ostream& out, const ProgramSetup& setup,
               bool interactive);

}  // namespace desktop_console
