#include "download/download_launcher.h"

#include "download/download_command_line.h"
#include "download/download_manager.h"
#include "main_window/result_list.h"
#include "platform/handle_owners.h"

namespace lornette {

void tickAllRows(resultList::ResultList& list) {
    resultList::setEveryCheckState(list, resultList::kTicked);
}

void untickAllRows(resultList::ResultList& list) {
    resultList::setEveryCheckState(list, resultList::kUnticked);
}

void downloadTickedRows(const resultList::ResultList& list, const std::string& downloaderPath) {
    const int rows = resultList::rowCount(list);
    for (int row = 0; row < rows; ++row) {
        if (resultList::checkState(list, row) == resultList::kTicked) {
            startDownload(downloaderPath, resultList::link(list, row),
                          resultList::fileName(list, row));
        }
    }
}

bool startDownload(const std::string& downloaderPath, const std::string& link,
                   const std::string& fileName) {
    // A page's link may name a file, a share or a script as well as a download.
    if (!isWebLink(link)) {
        return false;
    }
    std::string commandLine = downloadCommandLine(downloaderPath, link, fileName);
    if (!fitsProcessCreation(commandLine)) {
        return false;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION information{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &information)) {
        return false;
    }
    // The download manager runs on without the handles.
    const KernelHandleOwner process(information.hProcess);
    const KernelHandleOwner thread(information.hThread);
    WaitForInputIdle(process.get(), downloadManager::kStartIdleTimeoutMs);
    return true;
}

}  // namespace lornette
