// Console commands that set the desktop up: the download manager's registration (or its
// stand-in installed and registered), the environment, the documents folder, the screen, and the
// shell behind the notification area. The program reads these at its start only: set while it
// runs, they take effect at its next start, which the console says.
#pragma once

#include <cstdint>
#include <string>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/program.h"

namespace desktop_console {

// Where a session at a terminal installs the download manager stand-in before anything else.
inline constexpr const char* kNewcomerDownloader = "C:\\Program Files\\IDM\\IDMan.exe";
// The smallest and largest screen side "screen" takes.
inline constexpr std::int64_t kSmallestScreen = 100;
inline constexpr std::int64_t kLargestScreen = 16384;

class DesktopSetupCommands {
  public:
    DesktopSetupCommands(ConsoleOutput& output, const Program& program)
        : output_(output), program_(program) {}

    Outcome registry(const std::string& arguments);
    Outcome environment(const std::string& arguments);
    Outcome documents(const std::string& arguments);
    Outcome screen(const std::string& arguments);
    Outcome shell(const std::string& arguments);
    // "downloader <path>".
    void installDownloader(const std::string& path);
    // Installs and registers the download manager stand-in where the banner says; false when
    // the host has none.
    bool installNewcomerDownloader();
    // Whether the download manager is registered with a value the program can start, as far as
    // these commands set it.
    bool downloaderRegistered() const { return downloaderRegistered_; }

  private:
    void noteNextStart(const std::string& what);
    // Installs the stand-in at the Windows path (code page 936) and registers it there.
    void putDownloaderStandIn(const std::string& windowsPath);

    ConsoleOutput& output_;
    const Program& program_;
    bool downloaderRegistered_ = false;
};

}  // namespace desktop_console
