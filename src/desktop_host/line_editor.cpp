#include "desktop_host/line_editor.h"

#include <histedit.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace lornette {

namespace {

// How often the prompt looks at the desktop while a person types.
constexpr std::chrono::milliseconds kNewsInterval{100};
constexpr int kHistorySize = 1000;
constexpr int kDefaultWidth = 80;
constexpr char kCtrlC = '\x03';

volatile std::sig_atomic_t terminalResized = 0;

void noteResize(int) {
    terminalResized = 1;
}

int terminalWidth() {
    winsize size{};
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col
                                                                           : kDefaultWidth;
}

std::size_t columnsOf(const wchar_t* text, std::size_t length) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int width = wcwidth(text[i]);
        columns += width > 0 ? static_cast<std::size_t>(width) : 0;
    }
    return columns;
}

// A terminal in the line editor's mode may not turn a line feed into a new line's start.
std::string withCarriageReturns(const std::string& text) {
    std::string result;
    for (const char c : text) {
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

}  // namespace

void useTerminalEncoding() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    if (chosen == nullptr || std::strchr(chosen, '.') == nullptr) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

std::string utf8FromWide(const std::wstring& wide) {
    std::string text;
    for (const wchar_t character : wide) {
        const auto code = static_cast<std::uint32_t>(character);
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x110000) {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

LineEditor::LineEditor()
    : editor_(el_init("lornette", stdin, stdout, stderr)), history_(history_winit()) {
    HistEventW event{};
    history_w(history_, &event, H_SETSIZE, kHistorySize);
    el_set(editor_, EL_EDITOR, "emacs");
    el_set(editor_, EL_SIGNAL, 0);
    el_set(editor_, EL_CLIENTDATA, this);
    el_set(editor_, EL_PROMPT, &LineEditor::promptOf);
    el_set(editor_, EL_GETCFN, &LineEditor::readCharacter);
    el_wset(editor_, EL_HIST, history_w, history_);
    el_source(editor_, nullptr);  // the user's own ~/.editrc, as other programs with libedit
    struct sigaction resize {};
    resize.sa_handler = noteResize;
    sigaction(SIGWINCH, &resize, nullptr);
    settingsSaved_ = tcgetattr(STDIN_FILENO, &settings_) == 0;
}

LineEditor::~LineEditor() {
    el_end(editor_);
    history_wend(history_);
    if (settingsSaved_) {
        tcsetattr(STDIN_FILENO, TCSANOW, &settings_);
    }
}

void LineEditor::echoOff() {
    termios quiet{};
    if (settingsSaved_ && tcgetattr(STDIN_FILENO, &quiet) == 0) {
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
}

char* LineEditor::promptOf(editline* editor) {
    LineEditor* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return self->prompt_.data();
}

int LineEditor::readCharacter(editline* editor, wchar_t* character) {
    LineEditor* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return self->nextCharacter(*character);
}

desktop_console::LineRead LineEditor::read(const char* prompt, std::string& line,
                                           const desktop_console::News& news) {
    prompt_ = prompt != nullptr ? prompt : "";
    news_ = &news;
    int count = 0;
    const wchar_t* typed = el_wgets(editor_, &count);
    news_ = nullptr;
    // What is typed while the line's command runs would be echoed into its output; it waits,
    // unseen, for the next prompt, which shows it in the line.
    echoOff();
    if (desktop_console::interruptRequested()) {
        return desktop_console::LineRead::Interrupted;
    }
    if (typed == nullptr || count <= 0) {
        return desktop_console::LineRead::EndOfInput;
    }
    std::wstring wide(typed, static_cast<std::size_t>(count));
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r')) {
        wide.pop_back();
    }
    if (!wide.empty()) {
        HistEventW event{};
        history_w(history_, &event, H_ENTER, wide.c_str());
    }
    line = utf8FromWide(wide);
    return desktop_console::LineRead::Line;
}

int LineEditor::nextCharacter(wchar_t& character) {
    for (;;) {
        if (!decoded_.empty()) {
            character = decoded_.front();
            decoded_.pop_front();
            return 1;
        }
        if (desktop_console::interruptRequested()) {
            return -1;
        }
        if (terminalResized != 0) {
            terminalResized = 0;
            el_resize(editor_);
        }
        if (std::chrono::steady_clock::now() - lastLook_ >= kNewsInterval) {
            showNews();
        }
        pollfd terminal{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&terminal, 1, static_cast<int>(kNewsInterval.count()));
        if (ready < 0 && errno != EINTR) {
            return -1;
        }
        if (ready <= 0) {
            continue;  // a signal, or time for the news
        }
        char bytes[256];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof(bytes));
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            return count == 0 ? 0 : -1;
        }
        takeBytes(bytes, static_cast<std::size_t>(count));
    }
}

void LineEditor::takeBytes(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == kCtrlC) {
            // The terminal may hand Ctrl+C over as a key rather than as a signal.
            desktop_console::requestInterrupt();
            return;
        }
        for (const char byte : keys_.take(bytes[i])) {
            wchar_t wide = 0;
            const std::size_t length = std::mbrtowc(&wide, &byte, 1, &decoding_);
            if (length == static_cast<std::size_t>(-1)) {
                decoding_ = {};  // no character of the encoding: dropped
            } else if (length != static_cast<std::size_t>(-2) && wide != L'\0') {
                decoded_.push_back(wide);
            }
        }
    }
}

void LineEditor::showNews() {
    lastLook_ = std::chrono::steady_clock::now();
    if (news_ == nullptr || !*news_) {
        return;
    }
    const std::string news = (*news_)();
    if (news.empty()) {
        return;
    }
    // Back to the start of the prompt's row, the typed line erased below it, the news, and the
    // prompt and line drawn again as they were, the cursor where it was in the line.
    const LineInfoW* typed = el_wline(editor_);
    const std::size_t columns =
        prompt_.size() +
        columnsOf(typed->buffer, static_cast<std::size_t>(typed->cursor - typed->buffer));
    const std::size_t rowsUp = columns / static_cast<std::size_t>(terminalWidth());
    std::string erase = "\r";
    if (rowsUp > 0) {
        erase += "\033[" + std::to_string(rowsUp) + "A";
    }
    erase += "\033[J";
    std::fputs((erase + withCarriageReturns(news)).c_str(), stdout);
    std::fflush(stdout);
    el_set(editor_, EL_REFRESH);
}

desktop_console::LineRead PipedLines::read(std::string& line) {
    for (;;) {
        const auto end = buffered_.find('\n');
        if (end != std::string::npos) {
            line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return desktop_console::LineRead::Line;
        }
        if (ended_) {
            if (buffered_.empty()) {
                return desktop_console::LineRead::EndOfInput;
            }
            line = std::move(buffered_);
            buffered_.clear();
            return desktop_console::LineRead::Line;
        }
        if (desktop_console::interruptRequested()) {
            return desktop_console::LineRead::Interrupted;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, static_cast<int>(kNewsInterval.count())) <= 0) {
            continue;  // a signal, or a look whether one came to another thread
        }
        char bytes[4096];
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof(bytes));
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (count <= 0) {
            ended_ = true;
        } else {
            buffered_.append(bytes, static_cast<std::size_t>(count));
        }
    }
}

}  // namespace lornette
