// One console session: the console's parts, each with its own state, the command table that
// names the part carrying out each command (console_commands.cpp), and the lines read so far.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "desktop_host/console/clipboard_commands.h"
#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_console.h"
#include "desktop_host/console/desktop_look.h"
#include "desktop_host/console/desktop_setup_commands.h"
#include "desktop_host/console/desktop_time.h"
#include "desktop_host/console/download_manager_commands.h"
#include "desktop_host/console/failed_lines.h"
#include "desktop_host/console/file_commands.h"
#include "desktop_host/console/first_instance.h"
#include "desktop_host/console/foreign_windows.h"
#include "desktop_host/console/program.h"
#include "desktop_host/console/program_commands.h"
#include "desktop_host/console/result_list_commands.h"
#include "desktop_host/console/road_observer.h"

namespace resolver_standin {
class ResolverStandIn;
}  // namespace resolver_standin

namespace desktop_console {

class Session {
  public:
    // An interactive session is read from a terminal, which shows the typed lines itself.
    Session(std::ostream& out, const ProgramSetup& setup, bool interactive = false);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Carries out one line of input; false when the session is over.
    bool execute(const std::string& line);
    // What happened on the desktop since the last look, as the lines it would print, without
    // waiting: for the prompt while a person types.
    std::string newsWhileWaiting();
    // Installs and registers the download manager stand-in where the banner says; false when
    // the host has none.
    bool installNewcomerDownloader();
    // Says how the session ends and returns its exit status: 0 when every line went as typed,
    // 1 when one did not (the first is named), 130 when the user interrupted it. A program still
    // running ends with the desktop, which the line says.
    int finish(bool interruptedByUser);

  private:
    void defineCommands();
    // Waits for the desktop to come to rest and prints what happened meanwhile.
    void settle();
    // Prints what happened since the last look: the road's lines and the desktop's events.
    void look();
    void printUsage(const Command& command);

    ConsoleOutput output_;
    FailedLines failures_;
    Program program_;
    DesktopTime time_;
    std::unique_ptr<resolver_standin::ResolverStandIn>
        resolver_;  // none when the program names no resolver
    RoadObserver road_;
    DesktopSetupCommands desktopSetup_;
    FileCommands files_;
    ProgramCommands programCommands_;
    ResultListCommands resultList_;
    DownloadManagerCommands downloads_;
    ClipboardCommands clipboard_;
    ForeignWindows foreignWindows_;
    DesktopLook desktopLook_;
    FirstInstance firstInstance_;
    CommandTable commands_;
    bool interactive_ = false;
    bool over_ = false;  // "quit"
};

}  // namespace desktop_console
