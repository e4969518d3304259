// The "window" command: another program's window of any class, with a child button if asked, so
// that a user can check which windows the program's timer leaves alone.
#include <optional>

#include "desktop_host/console/desktop_texts.h"
#include "desktop_host/console/foreign_windows.h"

namespace desktop_console {

namespace {

constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr DWORD kWindowButtonStyle = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
constexpr int kButtonId = 1001;
constexpr const char* kButtonWord = "button";

struct WindowWords {
    std::string className;
    std::string title;
    std::optional<std::string> button;
};

// Takes the next word off the front of `rest`: a text in double quotes (which ends at the next
// quotation mark and may hold spaces), else the text up to the next space.
std::optional<std::string> nextWord(std::string& rest) {
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string::npos) {
        return std::nullopt;
    }
    rest.erase(0, start);
    std::size_t end = 0;
    std::string word;
    if (rest.front() == '"') {
        const auto close = rest.find('"', 1);
        if (close == std::string::npos) {
            return std::nullopt;
        }
        word = rest.substr(1, close - 1);
        end = close + 1;
    } else {
        end = std::min(rest.find(' '), rest.size());
        word = rest.substr(0, end);
    }
    rest.erase(0, end);
    if (!rest.empty() && rest.front() != ' ') {
        return std::nullopt;
    }
    return word;
}

bool startsQuoted(const std::string& rest) {
    const auto start = rest.find_first_not_of(' ');
    return start != std::string::npos && rest[start] == '"';
}

// "<class> <title to the end of the line>", or with the title quoted, "<class> "<title>"
// [button "<title>"]"; the class may be quoted too.
std::optional<WindowWords> windowWords(std::string rest) {
    WindowWords words;
    const auto className = nextWord(rest);
    if (!className || className->empty()) {
        return std::nullopt;
    }
    words.className = *className;
    if (!startsQuoted(rest)) {
        const auto start = rest.find_first_not_of(' ');
        words.title = start == std::string::npos ? "" : rest.substr(start);
        return words;
    }
    words.title = nextWord(rest).value_or("");
    if (rest.find_first_not_of(' ') == std::string::npos) {
        return words;
    }
    const auto keyword = nextWord(rest);
    words.button = nextWord(rest);
    if (keyword != kButtonWord || !words.button ||
        rest.find_first_not_of(' ') != std::string::npos) {
        return std::nullopt;
    }
    return words;
}

}  // namespace

HWND ForeignWindows::createWindow(const std::string& className, const std::string& title,
                                  RECT rect) {
    emu::control::ForeignProgram& program = owner();
    if (HWND window = program.createWindow(className, title, kWindowStyle, rect)) {
        return window;
    }
    // A class the desktop does not know yet is registered by the other program, as its own.
    program.run([&] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = className.c_str();
        RegisterClassExA(&windowClass);
    });
    return program.createWindow(className, title, kWindowStyle, rect);
}

Outcome ForeignWindows::putWindow(const std::string& arguments) {
    const auto words = windowWords(arguments);
    if (!words) {
        return Outcome::PrintUsage;
    }
    Window entry;
    entry.label = "window " + std::to_string(windows_.size() + 1);
    const int offset = 40 * static_cast<int>(windows_.size());
    entry.window = createWindow(ansi(words->className), ansi(words->title),
                                {100 + offset, 100 + offset, 500 + offset, 400 + offset});
    if (entry.window == nullptr) {
        output_.print("the desktop made no window of class \"" + words->className + "\"");
        return Outcome::Done;
    }
    std::string line = entry.label + " of class \"" + words->className + "\"";
    if (words->button) {
        owner().createControl("Button", ansi(*words->button), kWindowButtonStyle, {10, 10, 110, 40},
                              entry.window, kButtonId);
        line += " with the button \"" + *words->button + "\"";
    }
    output_.print(line);
    windows_.push_back(entry);
    return Outcome::Done;
}

}  // namespace desktop_console
