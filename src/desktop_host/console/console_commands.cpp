// Every command of the console, in the groups and order "help" lists them: the syntax of its
// arguments, what it does, and the part of the console that carries it out.
#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

using syntax::keyword;
using syntax::number;
using syntax::oneOf;
using syntax::optional;
using syntax::plainWord;
using syntax::quoted;
using syntax::text;
using syntax::word;

}  // namespace

void Session::defineCommands() {
    CommandTable& table = commands_;
    table.group("Setting up the desktop (before start):");
    table.define("registry",
                 {{oneOf({keyword("sz"), keyword("expand_sz")}), text("path")},
                  {keyword("dword"), number("n")},
                  {keyword("missing")}},
                 "sets the registry value the program reads (before start); sz \"\" is an empty "
                 "value, dword a value of the wrong type",
                 [this](const std::string& rest) { return desktopSetup_.registry(rest); });
    table.define("env", {{word("NAME"), text("value")}},
                 "sets an environment variable of the desktop",
                 [this](const std::string& rest) { return desktopSetup_.environment(rest); });
    table.define("documents", {{oneOf({text("folder"), keyword("unresolvable")})}},
                 "sets the user's documents folder (default C:\\Users\\User\\Documents)",
                 [this](const std::string& rest) { return desktopSetup_.documents(rest); });
    table.define("screen",
                 {{number("width", kSmallestScreen, kLargestScreen),
                   number("height", kSmallestScreen, kLargestScreen)}},
                 "sets the screen size in pixels (default 1920 1080)",
                 [this](const std::string& rest) { return desktopSetup_.screen(rest); });
    table.define("mkdir", {{text("path")}}, "makes a folder and the folders above it",
                 [this](const std::string& rest) { return files_.onPath("mkdir", rest); });
    table.define("touch", {{text("path")}},
                 "makes an empty file (an existing one is left as it is)",
                 [this](const std::string& rest) { return files_.onPath("touch", rest); });
    table.define("delete", {{text("path")}}, "deletes a file, or a folder with all it holds",
                 [this](const std::string& rest) { return files_.onPath("delete", rest); });
    table.define("exists", {{text("path")}}, "tells whether a file or folder is there",
                 [this](const std::string& rest) { return files_.onPath("exists", rest); });
    table.define("dir", {{optional({text("folder")})}},
                 "lists a folder (the current one, a drive such as C:): its files with their "
                 "sizes, and its folders",
                 [this](const std::string& rest) { return files_.listFolder(rest); });
    table.define("cd", {{optional({text("folder")})}},
                 "makes a folder the current one, to which paths of the file commands may be "
                 "relative (at first C:\\Users\\User\\Downloads); alone, prints it",
                 [this](const std::string& rest) { return files_.changeFolder(rest); });
    table.define("shell", {{oneOf({keyword("off"), keyword("on"), keyword("restart")})}},
                 "stops the notification area (its icons go), starts it (programs are told to add "
                 "theirs again), or both",
                 [this](const std::string& rest) { return desktopSetup_.shell(rest); });

    table.group("Acting on the running program:");
    table.define("start", {}, "starts the program",
                 [this](const std::string&) { programCommands_.start(); });
    table.define("tray", {{oneOf({keyword("left"), keyword("right"), keyword("double")})}},
                 "clicks the program's tray icon",
                 [this](const std::string& rest) { return programCommands_.tray(rest); });
    table.define("menu", {{oneOf({number("number"), text("item"), keyword("dismiss")})}},
                 "chooses an item of the open popup menu by its number or text, or closes the "
                 "menu",
                 [this](const std::string& rest) { programCommands_.menu(rest); });
    table.define("ok", {}, "presses OK in the open message box",
                 [this](const std::string&) { programCommands_.answerBox(); });
    table.define("close-box", {}, "clicks the close box of the shown main window",
                 [this](const std::string&) { programCommands_.closeRequest("close-box"); });
    table.define("system-close", {}, "chooses Close in the shown main window's system menu",
                 [this](const std::string&) { programCommands_.closeRequest("system-close"); });
    table.define("alt-f4", {}, "presses Alt+F4 (the main window must be in the foreground)",
                 [this](const std::string&) { programCommands_.closeRequest("alt-f4"); });
    table.define("esc", {}, "presses Esc (the main window must be in the foreground)",
                 [this](const std::string&) { programCommands_.closeRequest("esc"); });
    table.define("logoff", {}, "logs the user off: every program ends, unless a window says no",
                 [this](const std::string&) { programCommands_.logOff(); });
    table.define("show", {}, "prints the main window and its list",
                 [this](const std::string&) { programCommands_.showMainWindow(); });
    table.define("icons", {}, "prints the icons of the notification area",
                 [this](const std::string&) { programCommands_.showIcons(); });
    table.define("wait", {{number("milliseconds", 0, kLongestWait)}}, "lets time pass",
                 [this](const std::string& rest) { return time_.wait(rest); });
    table.define("clock", {{keyword("manual")}},
                 "stops the desktop's clock: from then on only \"wait\" and the waiting commands "
                 "move it",
                 [this](const std::string& rest) { return time_.stopClock(rest); });

    table.group("The clipboard:");
    table.define("copy", {{text("text")}},
                 "copies the text to the clipboard as another program would (\\r carriage "
                 "return, \\n line feed, \\t tab)",
                 [this](const std::string& rest) { clipboard_.copy(rest); });
    table.define("copy-nothing", {}, "another program empties the clipboard: a change without text",
                 [this](const std::string&) { clipboard_.copyNothing(); });
    table.define("idle", {}, "waits until the work that earlier actions started has ended",
                 [this](const std::string&) { clipboard_.idle(); });

    table.group("Other programs' windows:");
    table.define("dialog",
                 {{keyword("details"), optional({oneOf({keyword("hidden"), keyword("nested")})})},
                  {keyword("manager"), optional({keyword("empty")})}},
                 "puts another program's dialog on the desktop: a details dialog with the button "
                 "\"" +
                     std::string(kDetailsButtonTitle) + "\" [<< Hide details], or the box \"" +
                     kManagerBoxTitle + "\"",
                 [this](const std::string& rest) { return foreignWindows_.putDialog(rest); });
    table.define("window",
                 {{word("class"), text("title")},
                  {word("class"), quoted("title"), optional({keyword("button"), quoted("title")})}},
                 "puts another program's window of any class on the desktop, with a child button "
                 "if asked; a text in quotes may hold spaces",
                 [this](const std::string& rest) { return foreignWindows_.putWindow(rest); });
    table.define("await-input", {},
                 "waits until synthetic input reaches one of the windows put on the desktop",
                 [this](const std::string&) { foreignWindows_.awaitInput(); });
    table.define("input", {},
                 "prints the clicks and posted keys those windows received since the last "
                 "\"input\"",
                 [this](const std::string&) { foreignWindows_.showInput(); });
    table.define("cursor", {}, "prints where the mouse cursor is and the window under it",
                 [this](const std::string&) { desktopLook_.showCursor(); });

    table.group("A first instance of the program:");
    table.define(
        "first-instance",
        {{oneOf({keyword("shown"), keyword("minimised"), keyword("hidden"), keyword("behind")}),
          optional({plainWord("name")})},
         {optional({keyword("end")})}},
        "before start: a running first instance of the program whose window is in that "
        "state (under another file name if given); alone: prints its window; end: ends "
        "it",
        [this](const std::string& rest) { return firstInstance_.command(rest); });

    table.group("The result list and the download manager:");
    table.define("downloader", {{text("path")}},
                 "installs the download manager stand-in at the path and registers it there",
                 [this](const std::string& rest) { desktopSetup_.installDownloader(rest); });
    table.define("type", {{text("path")}}, "prints a file of the desktop's drives",
                 [this](const std::string& rest) { return files_.typeFile(rest); });
    table.define("windows", {{optional({keyword("all")})}},
                 "prints the visible top-level windows of other programs (all: the hidden ones "
                 "too)",
                 [this](const std::string& rest) { return desktopLook_.showWindows(rest); });
    table.define("list-menu", {}, "right-clicks the program's result list",
                 [this](const std::string&) { resultList_.rightClickList(); });
    table.define("tick", {{oneOf({number("row"), keyword("all")})}},
                 "clicks a row's check box in the result list (all: every row not ticked yet)",
                 [this](const std::string& rest) { resultList_.tickRows(rest); });
    table.define("hover", {{number("row")}},
                 "rests the mouse on a row of the result list and prints the info tip that shows",
                 [this](const std::string& rest) { resultList_.hoverRow(rest); });
    table.define("press", {{text("button")}},
                 "clicks the main window's button with that caption, or its English meaning "
                 "(press Download)",
                 [this](const std::string& rest) { resultList_.pressButton(rest); });
    table.define("await-downloads", {},
                 "waits until every start of the download manager has ended and no window of it "
                 "is left, and says which it waited for",
                 [this](const std::string&) { downloads_.awaitDownloads(); });

    table.group("The console:");
    table.define("help", {{optional({oneOf({keyword("all"), word("command")})})}},
                 "lists the commands by name; all: with their usage and what they do",
                 [this](const std::string& rest) { commands_.help(rest, output_); });
    table.define("quit", {},
                 "ends the desktop, and a program still running with it; the exit status is 1 "
                 "when a line did not go as typed",
                 [this](const std::string&) { over_ = true; });
}

}  // namespace desktop_console
