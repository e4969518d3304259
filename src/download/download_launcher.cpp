#include "download/download_launcher.h"

#include "app/popup_menus.h"
#include "app/program_state.h"
#include "download/download_command_line.h"
#include "download/download_manager.h"
#include "download/result_list_rows.h"

namespace lornette {

namespace {

constexpr int kTicked = 1;
constexpr int kUnticked = 0;
constexpr int kLinkColumn = 0;
constexpr int kFileNameColumn = 1;

void setEveryRow(int state) {
    const int rows = rowCount(resultList);
    for (int row = 0; row < rows; ++row) {
        setCheckState(resultList, row, state);
    }
}

// Owns the two handles of a started process; the download manager itself runs on without them.
class StartedProcess {
  public:
    explicit StartedProcess(const PROCESS_INFORMATION& information) : information_(information) {}
    ~StartedProcess() {
        CloseHandle(information_.hThread);
        CloseHandle(information_.hProcess);
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    HANDLE process() const { return information_.hProcess; }

  private:
    PROCESS_INFORMATION information_;
};

}  // namespace

void showListMenu() {
    showPopupMenuBesideCursor(listMenu());
}

void tickAllRows() {
    setEveryRow(kTicked);
}

void untickAllRows() {
    setEveryRow(kUnticked);
}

void downloadTickedRows() {
    const int rows = rowCount(resultList);
    for (int row = 0; row < rows; ++row) {
        if (checkState(resultList, row) != kTicked) {
            continue;
        }
        startDownload(cellText(resultList, row, kLinkColumn),
                      cellText(resultList, row, kFileNameColumn));
    }
}

bool startDownload(const std::string& link, const std::string& fileName) {
    std::string commandLine = downloadCommandLine(downloaderPath, link, fileName);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION information{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &information)) {
        return false;
    }
    const StartedProcess started(information);
    WaitForInputIdle(started.process(), downloadManager::kStartIdleTimeoutMs);
    return true;
}

}  // namespace lornette
