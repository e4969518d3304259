// The command table of the desktop console, and "help", which prints it.
#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/console_session.h"
#include "desktop_host/console/terminal_text.h"

namespace desktop_console {

namespace {

// Where the help texts start, so that they stand in one column, and the terminal width they
// keep within.
constexpr std::size_t kHelpColumn = 34;
constexpr std::size_t kHelpWidth = 80;

// The text broken at spaces into lines of at most `width` columns (a longer word stands alone);
// every character of the help is one column wide.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines{""};
    std::size_t columns = 0;
    for (const std::string& word : words(text)) {
        const std::size_t wordColumns = terminalColumns(word);
        if (columns > 0 && columns + 1 + wordColumns > width) {
            lines.emplace_back();
            columns = 0;
        }
        lines.back() += (columns > 0 ? " " : "") + word;
        columns += (columns > 0 ? 1 : 0) + wordColumns;
    }
    return lines;
}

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
    define("dir", "dir [<folder>]",
           "lists a folder (the current one, a drive such as C:): its files with their sizes, and "
           "its folders",
           [this](const std::string& rest) { listFolder(rest); });
    define("cd", "cd [<folder>]",
           "makes a folder the current one, to which paths of the file commands may be relative "
           "(at first C:\\Users\\User\\Downloads); alone, prints it",
           [this](const std::string& rest) { changeFolder(rest); });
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
    define("logoff", "logoff", "logs the user off: every program ends, unless a window says no",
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
    group("The clipboard:");
    defineClipboardCommands();
    group("Other programs' windows:");
    defineForeignWindowCommands();
    group("A first instance of the program:");
    defineFirstInstanceCommands();
    group("The result list and the download manager:");
    defineDownloadManagerCommands();
    group("The console:");
    define("help", "help [all|<command>]",
           "lists the commands by name; all: with their usage and what they do",
           [this](const std::string& rest) { help(rest); });
    define("quit", "quit",
           "ends the desktop, and a program still running with it; the exit status is 1 when a "
           "line did not go as typed",
           [this](const std::string&) { end(); });
}

void Session::group(std::string heading) {
    helpGroups_.emplace_back(commandOrder_.size(), std::move(heading));
}

void Session::help(const std::string& rest) {
    if (rest.empty()) {
        helpByName();
    } else if (rest == "all") {
        output_.print("Commands, one per line (a line starting with # is a comment):");
        auto nextGroup = helpGroups_.begin();
        for (std::size_t i = 0; i < commandOrder_.size(); ++i) {
            if (nextGroup != helpGroups_.end() && nextGroup->first == i) {
                output_.print(nextGroup->second);
                ++nextGroup;
            }
            helpFor(commandOrder_[i]);
        }
    } else if (commands_.contains(rest)) {
        helpFor(rest);
    } else {
        output_.print("no command \"" + rest + "\"; \"help\" lists the commands");
    }
}

void Session::helpByName() {
    output_.print("The road from a link to saved files: start, ok, copy <link>, show, tick all,");
    output_.print("press Download, await-downloads, dir C:\\Users\\User\\Downloads.");
    output_.print("\"help <command>\" tells what one command does, \"help all\" every command.");
    for (std::size_t group = 0; group < helpGroups_.size(); ++group) {
        const std::size_t end =
            group + 1 < helpGroups_.size() ? helpGroups_[group + 1].first : commandOrder_.size();
        std::string names;
        for (std::size_t i = helpGroups_[group].first; i < end; ++i) {
            names += (names.empty() ? "" : ", ") + commandOrder_[i];
        }
        output_.print(helpGroups_[group].second);
        for (const std::string& line : wrapped(names, kHelpWidth - 2)) {
            output_.print("  " + line);
        }
    }
}

void Session::helpFor(const std::string& name) {
    const Command& command = commands_.at(name);
    const auto lines = wrapped(command.help, kHelpWidth - kHelpColumn);
    std::size_t first = 0;
    if (command.usage.size() + 2 + 1 > kHelpColumn) {
        output_.print("  " + command.usage);
    } else {
        output_.print("  " + command.usage +
                      std::string(kHelpColumn - 2 - command.usage.size(), ' ') + lines.front());
        first = 1;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        output_.print(std::string(kHelpColumn, ' ') + lines[i]);
    }
}

}  // namespace desktop_console
