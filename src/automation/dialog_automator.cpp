#include "automation/dialog_automator.h"

#include <string>
#include <vector>

#include "automation/message_pump.h"
#include "automation/synthetic_input.h"
#include "automation/window_queries.h"
#include "download/download_manager.h"

namespace lornette {

namespace {

constexpr DWORD kPauseBeforeActingMs = 100;

bool isDetailsDialog(const WindowRecord& record) {
    if (record.className != downloadManager::kDialogClass) {
        return false;
    }
    return findWindow(record.handle, nullptr, downloadManager::kDetailsButtonClass,
                      downloadManager::kDetailsButtonTitle) != nullptr;
}

}  // namespace

void automationTick() {
    clickDetailsDialogs();
    answerManagerBox();
}

void clickDetailsDialogs() {
    std::vector<WindowRecord> windows;
    enumerateWindows(windows);
    for (const WindowRecord& record : windows) {
        if (!isDetailsDialog(record) || windowVisible(record.handle) != 1) {
            continue;
        }
        bringToForeground(record.handle);
        waitPumping(kPauseBeforeActingMs);
        clickAt(record.handle, downloadManager::kDetailsClickPoint.x,
                downloadManager::kDetailsClickPoint.y);
    }
}

HWND managerBoxChild() {
    const HWND box = findWindow(nullptr, nullptr, downloadManager::kDialogClass,
                                downloadManager::kManagerBoxTitle);
    return box != nullptr ? GetWindow(box, GW_CHILD) : nullptr;
}

void answerManagerBox() {
    if (managerBoxChild() == nullptr) {
        return;
    }
    bringToForeground(managerBoxChild());
    waitPumping(kPauseBeforeActingMs);
    if (const HWND child = managerBoxChild()) {
        postKey(child, downloadManager::kManagerBoxKey, KeyMessage::Down, false);
    }
}

}  // namespace lornette
