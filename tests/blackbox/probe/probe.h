// What the probe's commands share: their signature, exit codes and printing.
#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace probe {

// Exit codes a script can tell apart: done, what was asked for is not there, wrong arguments.
enum ExitCode : int { kDone = 0, kNotThere = 1, kBadUsage = 2 };

// The arguments after the command's name, as the shell gave them (UTF-8 converted to UTF-16).
using Arguments = std::span<const std::wstring>;

// UTF-16 to UTF-8, for printing: the shell greps UTF-8 whatever the ANSI code page is.
std::string utf8(std::wstring_view text);

// One line on standard output, written at once so that a killed probe loses nothing.
void printLine(std::string_view line);
// One line on standard error.
void complain(std::string_view line);

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// A file opened for others to read and write too; none when it cannot be opened.
OwnedHandle openFile(const std::wstring& path, DWORD access, DWORD disposition);
// Each line goes to the file with one unbuffered write, so a reader sees it as soon as it is there.
void writeLine(HANDLE file, std::string line);

// Asks a window of the probe's own, in another run of it, to close, and prints "stopped <hwnd>"
// once it is gone (within a few seconds); `what` names it for the complaints.
ExitCode closeAndAwait(HWND window, std::string_view what);

// A window as the probe names it: its handle in hex, then its class and title (UTF-8).
std::string hwndText(HWND window);
std::string classNameOf(HWND window);
std::string titleOf(HWND window);
std::string describe(HWND window);

// The program's main window, or null when the program has none.
HWND findMainWindow();

// The milliseconds since `start`, a reading of the performance counter.
double millisecondsSince(const LARGE_INTEGER& start);

// A whole decimal integer, or false.
bool parseInteger(const std::wstring& text, int& value);

ExitCode printRows(Arguments arguments);
ExitCode printCheckBox(Arguments arguments);
ExitCode printForeground(Arguments arguments);
ExitCode printZOrder(Arguments arguments);
ExitCode printWindowsOfClass(Arguments arguments);
ExitCode printWindowAt(Arguments arguments);
ExitCode catchClicks(Arguments arguments);
ExitCode stopCatching(Arguments arguments);
// Whether "VBScript.RegExp" can be created: exit 0 when it can, 1 when not.
ExitCode printScriptEngine(Arguments arguments);
ExitCode watchRows(Arguments arguments);
ExitCode measureBareList(Arguments arguments);
ExitCode printTips(Arguments arguments);
ExitCode copyLinks(Arguments arguments);
ExitCode watchAnswers(Arguments arguments);
ExitCode printClipboardViewer(Arguments arguments);
ExitCode watchClipboardChain(Arguments arguments);
ExitCode stopWatchingChain(Arguments arguments);
ExitCode pressDownload(Arguments arguments);

}  // namespace probe
