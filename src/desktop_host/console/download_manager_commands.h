// "await-downloads": waiting for the download manager's starts to end, and their windows to go.
#pragma once

#include "desktop_host/console/console_output.h"
#include "desktop_host/console/desktop_time.h"
#include "desktop_host/console/failed_lines.h"
#include "desktop_host/console/road_observer.h"

namespace desktop_console {

class DownloadManagerCommands {
  public:
    DownloadManagerCommands(ConsoleOutput& output, const StartedProcesses& started,
                            DesktopTime& time, FailedLines& failures)
        : output_(output), started_(started), time_(time), failures_(failures) {}

    void awaitDownloads();

  private:
    // The top-level windows of a process as the road names them: "dialog "<title>"", shown or
    // not.
    std::string windowsOf(DWORD processId) const;

    ConsoleOutput& output_;
    const StartedProcesses& started_;  // as the road's observer saw them start
    DesktopTime& time_;
    FailedLines& failures_;
};

}  // namespace desktop_console
