// The state of one console session and the commands it understands.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_console.h"
#include "desktop_host/console/desktop_setup_commands.h"
#include "desktop_host/console/desktop_time.h"
#include "desktop_host/console/download_manager_commands.h"
#include "desktop_host/console/failed_lines.h"
#include "desktop_host/console/file_commands.h"
#include "desktop_host/console/program.h"
#include "desktop_host/console/program_commands.h"
#include "desktop_host/console/result_list_commands.h"
#include "desktop_host/console/road_observer.h"
#include "platform/emu/control.h"

namespace desktop_console {

class ResolverStandIn;

inline constexpr const char* kDetailsButtonTitle = "<< 隐藏细节";  // UTF-8, converted on the way in
inline constexpr const char* kManagerBoxTitle = "Internet Download Manager";

class Session {
  public:
    // An interactive session is read from a terminal, which shows the typed lines itself.
    Session(std::ostream& out, const ProgramSetup& setup, bool interactive = false);
    ~Session();

    // Carries out one line of input; false when the session is over.
    bool execute(const std::string& line);
    // Waits for the desktop to come to rest and prints what happened meanwhile.
    void settle();
    // What happened on the desktop since the last look, as the lines it would print, without
    // waiting: for the prompt while a person types.
    std::string newsWhileWaiting();
    void end();
    // Installs and registers the download manager stand-in where the banner says; false when
    // the host has none.
    bool installNewcomerDownloader();
    // Says how the session ends and returns its exit status: 0 when every line went as typed,
    // 1 when one did not (the first is named), 130 when the user interrupted it. A program still
    // running ends with the desktop, which the line says.
    int finish(bool interruptedByUser);

  private:
    void defineCommands();
    void printUsage(const std::string& name);

    // Clipboard commands, and the resolver stand-in the program's queries go to.
    void copy(const std::string& rest);
    void copyNothing();
    void idle();
    // Other programs' windows on the desktop and the synthetic input they received.
    void putDialog(const std::string& rest);
    void putWindow(const std::string& rest);
    // A visible top-level window of the other program; its class is registered when unknown.
    HWND createForeignWindow(const std::string& className, const std::string& title, RECT rect);
    void awaitInput();
    void showInput();
    // The desktop as a whole: other programs' top-level windows, and the mouse cursor.
    void showWindows(const std::string& rest);
    void showCursor();
    // " (<label>)" for a window the console made or the program's main window, else nothing.
    std::string madeBy(HWND window) const;
    emu::control::ForeignProgram& foreignProgram();
    std::string labelOf(HWND window) const;

    // A running first instance of the program, put there before it starts.
    void firstInstanceCommand(const std::string& rest);
    void firstInstance(const std::string& rest);
    void showFirstInstance();

    ConsoleOutput output_;
    FailedLines failures_;
    Program program_;
    DesktopTime time_;
    std::unique_ptr<ResolverStandIn> resolver_;
    RoadObserver road_;
    DesktopSetupCommands desktopSetup_;
    FileCommands files_;
    ProgramCommands programCommands_;
    ResultListCommands resultList_;
    DownloadManagerCommands downloads_;
    CommandTable commands_;
    bool over_ = false;
    bool interactive_ = false;

    struct ForeignWindow {
        std::string label;
        HWND window = nullptr;
        HWND keyTarget = nullptr;  // where posted keys are watched
        std::size_t keysShown = 0;
        bool gone = false;
    };
    std::unique_ptr<emu::control::ForeignProgram> foreign_;
    std::vector<ForeignWindow> foreignWindows_;
    std::size_t inputShown_ = 0;
    std::unique_ptr<emu::control::ForeignProgram> firstInstance_;

    std::unique_ptr<emu::control::ForeignProgram> coveringProgram_;
    HWND firstInstanceWindow_ = nullptr;
};

}  // namespace desktop_console
