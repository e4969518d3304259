// The command table of the desktop console, and "help", which prints it.
#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

// Where the help texts start, so that they stand in one column.
constexpr std::size_t kHelpColumn = 34;

}  // namespace

void Session::defineCommands() {
    group("Setting up the desktop (before start):");
    define("registry", "registry sz|expand_sz <path> | registry dword <n> | registry missing",
           "sets the registry value the program reads (before start); sz \"\" is an empty "
           "value, dword a value of the wrong type",
           [this](const std::string& rest) { registry(rest); });
    define("env", "env <NAME> <value>", "sets an environment variable of the desktop",
           [this](const std::string& rest) { environment(rest); });
    define("documents", "documents <folder>|unresolvable",
           "sets the user's documents folder (default C:\\Users\\User\\Documents)",
           [this](const std::string& rest) { documents(rest); });
    define("screen", "screen <width 100-16384> <height 100-16384>",
           "sets the screen size in pixels (default 1920 1080)",
           [this](const std::string& rest) { screen(rest); });
    define("mkdir", "mkdir <path>", "makes a folder and the folders above it",
           [this](const std::string& rest) { files("mkdir", rest); });
    define("touch", "touch <path>", "makes an empty file (an existing one is left as it is)",
           [this](const std::string& rest) { files("touch", rest); });
    define("delete", "delete <path>", "deletes a file, or a folder with all it holds",
           [this](const std::string& rest) { files("delete", rest); });
    define("exists", "exists <path>", "tells whether a file or folder is there",
           [this](const std::string& rest) { files("exists", rest); });
    define("shell", "shell off|on|restart",
           "stops the notification area (its icons go), starts it (programs are told to add "
           "theirs again), or both",
           [this](const std::string& rest) { shell(rest); });
    group("Acting on the running program:");
    define("start", "start", "starts the program", [this](const std::string&) { start(); });
    define("tray", "tray left|right|double", "clicks the program's tray icon",
           [this](const std::string& rest) { tray(rest); });
    define("menu", "menu <number>|<item>|dismiss",
           "chooses an item of the open popup menu by its number or text, or closes the menu",
           [this](const std::string& rest) { menu(rest); });
    define("ok", "ok", "presses OK in the open message box",
           [this](const std::string&) { answerBox(); });
    define("close-box", "close-box", "clicks the close box of the shown main window",
           [this](const std::string&) { closeRequest("close-box"); });
    define("system-close", "system-close", "chooses Close in the shown main window's system menu",
           [this](const std::string&) { closeRequest("system-close"); });
    define("alt-f4", "alt-f4", "presses Alt+F4 (the main window must be in the foreground)",
           [this](const std::string&) { closeRequest("alt-f4"); });
    define("esc", "esc", "presses Esc (the main window must be in the foreground)",
           [this](const std::string&) { closeRequest("esc"); });
    define("logoff", "logoff", "asks every window whether the session may end",
           [this](const std::string&) { logOff(); });
    define("show", "show", "prints the main window and its list",
           [this](const std::string&) { showMainWindow(); });
    define("icons", "icons", "prints the icons of the notification area",
           [this](const std::string&) { showIcons(); });
    define("wait", "wait <milliseconds 0-60000>", "lets time pass",
           [this](const std::string& rest) { wait(rest); });
    define("clock", "clock manual",
           "stops the desktop's clock: from then on only \"wait\" and the waiting commands move it",
           [this](const std::string& rest) { stopClock(rest); });
    defineClipboardCommands();
    defineForeignWindowCommands();
    defineFirstInstanceCommands();
    defineDownloadManagerCommands();
    define("help", "help", "lists the commands", [this](const std::string&) { help(); });
    define("quit", "quit",
           "ends the desktop; the exit status is 1 when the program was still running",
           [this](const std::string&) { end(); });
}

void Session::group(std::string heading) {
    helpGroups_.emplace_back(commandOrder_.size(), std::move(heading));
}

void Session::help() {
    print("Commands, one per line (a line starting with # is a comment):");
    auto nextGroup = helpGroups_.begin();
    for (std::size_t i = 0; i < commandOrder_.size(); ++i) {
        if (nextGroup != helpGroups_.end() && nextGroup->first == i) {
            print(nextGroup->second);
            ++nextGroup;
        }
        const Command& command = commands_.at(commandOrder_[i]);
        if (command.usage.size() + 2 > kHelpColumn) {
            print("  " + command.usage);
            print(std::string(kHelpColumn + 2, ' ') + command.help);
        } else {
            print("  " + command.usage + std::string(kHelpColumn - command.usage.size(), ' ') +
                  command.help);
        }
    }
}

}  // namespace desktop_console
