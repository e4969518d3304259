#include "desktop_host/console/clipboard_commands.h"

#include <chrono>

#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

// How long "idle" waits for the work that earlier actions started.
constexpr std::chrono::milliseconds kIdleTimeout{60000};

// The text with "\r", "\n", "\t" and "\\" turned into a carriage return, a line feed, a tab and a
// backslash.
std::string unescaped(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        switch (text[++i]) {
            case 'r':
                result += '\r';
                break;
            case 'n':
                result += '\n';
                break;
            case 't':
                result += '\t';
                break;
            case '\\':
                result += '\\';
                break;
            default:
                result += '\\';
                result += text[i];
                break;
        }
    }
    return result;
}

}  // namespace

void ClipboardCommands::copy(const std::string& arguments) {
    emu::control::copyText(ansi(unescaped(arguments)));
    output_.print("copied to the clipboard by another program");
    road_.noteClipboardChange();
}

void ClipboardCommands::copyNothing() {
    emu::control::emptyClipboard();
    output_.print("clipboard emptied by another program");
    road_.noteClipboardChange();
}

void ClipboardCommands::idle() {
    if (time_.awaitRest(kIdleTimeout)) {
        output_.print("the work earlier actions started has ended");
    }
}

}  // namespace desktop_console
