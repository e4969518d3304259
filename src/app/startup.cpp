#include "app/startup.h"

#include "app/event_wiring.h"
#include "app/single_instance.h"
#include "clipboard/clipboard_watcher.h"
#include "common/program_texts.h"
#include "download/download_manager.h"
#include "platform/handle_owners.h"

namespace lornette {

namespace {

std::string documentsFolder() {
    char path[MAX_PATH + 1] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_PERSONAL, FALSE)) {
        return {};
    }
    return path;
}

void createEmptyFile(const std::string& path) {
    const KernelHandleOwner file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

void showNotice(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), programTexts::kNoticeTitle, MB_OK | MB_TASKMODAL);
}

std::string markerPath() {
    std::string folder = documentsFolder();
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder + kMarkerFileName;
}

void showFirstRunNotice(const std::string& downloaderPath) {
    if (PathFileExistsA(markerPath().c_str())) {
        return;
    }
    showNotice(downloaderPath.empty() ? std::string(programTexts::kNotInstalledNotice)
                                      : programTexts::kPathFoundNotice + downloaderPath);
    createEmptyFile(markerPath());
}

void onMainWindowCreated(ProgramState& state) {
    ensureSingleInstance(state, kSingleInstanceEventName);
    state.downloaderPath = readDownloaderPath();
    if (state.downloaderPath.empty()) {
        showNotice(programTexts::kPathUnreadableNotice);
    }
    showFirstRunNotice(state.downloaderPath);
    clipboardWatcher::install(state.watcher, state.mainWindow.handle);
    state.trayIcon->addIcon(state.mainWindow.handle, nullptr, "");
    state.trayIcon->setEventHandler(onTrayEvent);
}

}  // namespace lornette
