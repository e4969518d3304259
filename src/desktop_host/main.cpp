// The program on the emulated desktop, with the desktop's user at the console.
#include <unistd.h>

#include <iostream>

#include "desktop_host/emulated_setup.h"

int main() {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    return desktop_console::runConsole(std::cin, std::cout, lornette::emulatedProgramSetup(),
                                       terminal);
}
