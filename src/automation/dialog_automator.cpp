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

void automationTick(const PreTranslate& preTranslate) {
    clickDetailsDialogs(preTranslate);
    answerManagerBox(preTranslate);
}

void clickDetailsDialogs(const PreTranslate& preTranslate) {
    std::vector<WindowRecord> windows;
    enumerateWindows(windows);
    for (const WindowRecord& record : windows) {
        if (!isDetailsDialog(record) || windowVisible(record.handle) != 1) {
            continue;
        }
        bringToForeground(record.handle);
        waitPumping(kPauseBeforeActingMs, preTranslate);
        // The wait lets nested ticks and the dialog's own program act: a dialog that went away
        // or hid meanwhile, or that something now covers at the click point, is skipped this
        // tick rather than clicked through into whatever lies there.
        const POINT at = downloadManager::kDetailsClickPoint;
        if (clickWouldLandOn(record.handle, at.x, at.y)) {
            clickAt(record.handle, at.x, at.y);
        }
    }
}

HWND managerBoxChild() {
    const HWND box = findWindow(nullptr, nullptr, downloadManager::kDialogClass,
                                downloadManager::kManagerBoxTitle);
    return box != nullptr ? GetWindow(box, GW_CHILD) : nullptr;
}

void answerManagerBox(const PreTranslate& preTranslate) {
    if (managerBoxChild() == nullptr) {
        return;
    }
    bringToForeground(managerBoxChild());
    waitPumping(kPauseBeforeActingMs, preTranslate);
    if (const HWND child = managerBoxChild()) {
        postKey(child, downloadManager::kManagerBoxKey, KeyMessage::Down, false);
    }
}

}  // namespace lornette
