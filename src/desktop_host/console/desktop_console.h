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
    // The domain of the share links the program finds, for the sample link the banner suggests.
    std::string shareDomain;
};

// Runs the console until "quit" or the end of input; returns the console's exit status: 0 when
// every line was carried out as typed (a program still running then ends with the desktop, which
// the last line says), 1 when a line was not understood or a wait gave up (the last line says
// which), 130 when it was interrupted (requestInterrupt). An interactive console, read from a
// terminal, greets its user and prompts for every line, and leaves the echo of typed lines to the
// terminal; a script's transcript has neither.
int runConsole(std::istream& in, std::ostream& out, const ProgramSetup& setup,
               bool interactive = false);

// What reading one line came to.
enum class LineRead { Line, EndOfInput, Interrupted };
// What the desktop showed since the last look, as lines to print; empty when nothing happened.
using News = std::function<std::string()>;
// Reads the next line into `line`, showing `prompt` first unless it is null. A reader that waits
// for a person asks for `news` now and then and shows it above the line being typed, which stays
// as it was.
using LineReader = std::function<LineRead(const char* prompt, std::string& line, const News& news)>;
// As above, with the lines from a reader.
int runConsole(const LineReader& readLine, std::ostream& out, const ProgramSetup& setup,
               bool interactive);

// Asks the running console to stop: a wait in progress ends, no further line is carried out and
// the console ends with status 130. Safe in a signal handler (Ctrl+C).
void requestInterrupt() noexcept;
// Whether requestInterrupt was called since the console started.
bool interruptRequested() noexcept;

}  // namespace desktop_console
