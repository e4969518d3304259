// The program on the emulated desktop, with the desktop's user at the console.
#include <unistd.h>

#include <iostream>

#include "desktop_host/emulated_setup.h"
#include "desktop_host/line_editor.h"

int main() {
    if (isatty(STDIN_FILENO) == 0) {
        return desktop_console::runConsole(std::cin, std::cout, lornette::emulatedProgramSetup(),
                                           false);
    }
    // At a terminal the line editor lets the user move in the line and reach earlier ones.
    return desktop_console::runConsole(lornette::editedLine, std::cout,
                                       lornette::emulatedProgramSetup(), true);
}
