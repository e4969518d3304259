#include "desktop_host/console/desktop_events.h"

#include "desktop_host/console/desktop_texts.h"

namespace desktop_console {

namespace {

void printEvent(ConsoleOutput& output, const Program& program,
                const emu::control::DesktopEvent& event) {
    using Kind = emu::control::DesktopEvent::Kind;
    const bool mainWindow = event.window != nullptr && event.window == program.mainWindow();
    switch (event.kind) {
        case Kind::MessageBoxShown:
            output.print("message box " + quotedText(event.title) + ": " + shownText(event.text));
            break;
        case Kind::MessageBoxClosed:
            output.print("message box " + quotedText(event.title) + " closed");
            break;
        case Kind::WindowShown:
        case Kind::WindowHidden:
            if (mainWindow) {
                output.print(std::string("main window ") +
                             (event.kind == Kind::WindowShown ? "shown" : "hidden"));
            }
            break;
        case Kind::MenuOpened:
            if (const auto open = emu::control::openMenu()) {
                output.print(menuLine(*open));
            }
            break;
        case Kind::IconAdded:
            output.print("tray icon added");
            break;
        case Kind::IconRemoved:
            output.print("tray icon removed");
            break;
        case Kind::ProcessEnded:
            if (event.processId == program.process()) {
                output.print("program exited with code " + std::to_string(event.exitCode));
            }
            break;
        case Kind::MenuClosed:
            break;
    }
}

}  // namespace

void printDesktopEvents(ConsoleOutput& output, const Program& program) {
    for (const emu::control::DesktopEvent& event : emu::control::takeEvents()) {
        printEvent(output, program, event);
    }
}

std::string menuLine(const emu::control::MenuInfo& menu) {
    std::string items;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        items +=
            (items.empty() ? "" : " | ") + std::to_string(i + 1) + " " + shownText(menu.items[i]);
    }
    return "menu at " + std::to_string(menu.at.x) + "," + std::to_string(menu.at.y) + ": " + items;
}

}  // namespace desktop_console
