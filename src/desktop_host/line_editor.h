// Lines typed at a terminal, with editing and a history of the session's lines (libedit, the
// BSD-licensed line editor Debian ships as libedit-dev): the arrow keys move in the line and reach
// earlier lines instead of reaching the console as escape sequences. While the prompt waits, what
// the desktop shows meanwhile appears above the line being typed, which is drawn again as it was.
//
// libedit reads its characters through a function of ours (EL_GETCFN), which waits for the
// terminal with poll and, between keys, asks for the news: one thread, with nothing shared with
// the emulated desktop's threads but the console's own calls. (libedit's readline emulation has a
// callback interface too, but it would read the bytes itself, and pasted escape sequences would
// reach the line.)
#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <string>

#include "desktop_host/console/desktop_console.h"
#include "desktop_host/terminal_keys.h"

struct editline;
struct historyW;

namespace lornette {

// Makes the terminal's encoding the one of the user's locale, and UTF-8 where the locale names
// none ("C", "POSIX", a locale that is not installed): the line editor then takes every character,
// where under "C" it would keep ASCII alone. Only the character type is set; the rest of the C
// library's behaviour stays as in "C".
void useTerminalEncoding();

// The console's lines from a terminal on standard input and output.
class LineEditor {
  public:
    LineEditor();
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Shows the prompt and reads one edited line, in UTF-8; Ctrl+D on an empty line is the end of
    // input, Ctrl+C an interrupt (as is desktop_console::requestInterrupt).
    desktop_console::LineRead read(const char* prompt, std::string& line,
                                   const desktop_console::News& news);

  private:
    static int readCharacter(editline* editor, wchar_t* character);
    static char* promptOf(editline* editor);
    int nextCharacter(wchar_t& character);
    // Takes bytes read from the terminal: the keys that pass, decoded as the locale says.
    void takeBytes(const char* bytes, std::size_t count);
    void showNews();
    void echoOff();

    editline* editor_ = nullptr;
    historyW* history_ = nullptr;
    std::string prompt_;
    const desktop_console::News* news_ = nullptr;
    std::chrono::steady_clock::time_point lastLook_;
    TerminalKeys keys_;
    std::mbstate_t decoding_{};
    std::deque<wchar_t> decoded_;
    termios settings_{};  // the terminal's as found, given back at the end
    bool settingsSaved_ = false;
};

// The console's lines from a pipe or a file on standard input, read so that an interrupt ends the
// wait for the next one.
class PipedLines {
  public:
    desktop_console::LineRead read(std::string& line);

  private:
    std::string buffered_;
    bool ended_ = false;
};

// The UTF-8 form of a wide text (UCS-4, as the C library's wide characters are here).
std::string utf8FromWide(const std::wstring& wide);

}  // namespace lornette
