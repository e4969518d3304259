// The program on the emulated desktop, with the desktop's user at the console.
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "desktop_host/emulated_setup.h"
#include "desktop_host/line_editor.h"

namespace {

void interrupt(int) {
    desktop_console::requestInterrupt();
}

// Ctrl+C ends the console as "quit" would, saying so, instead of killing it silently. Without
// SA_RESTART the wait for input returns at once.
void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main() {
    catchInterrupts();
    if (isatty(STDIN_FILENO) == 0) {
        lornette::PipedLines piped;
        return desktop_console::runConsole(
            [&](const char*, std::string& line, const desktop_console::News&) {
                return piped.read(line);
            },
            std::cout, lornette::emulatedProgramSetup(), false);
    }
    // At a terminal the line editor lets the user move in the line and reach earlier ones.
    lornette::useTerminalEncoding();
    lornette::LineEditor editor;
    return desktop_console::runConsole(
        [&](const char* prompt, std::string& line, const desktop_console::News& news) {
            return editor.read(prompt, line, news);
        },
        std::cout, lornette::emulatedProgramSetup(), true);
}
