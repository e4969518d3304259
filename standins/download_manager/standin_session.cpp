#include "standins/download_manager/standin_session.h"

#include <cstdint>
#include <utility>

#include "standins/download_manager/standin_windows.h"

namespace standin {

namespace {

// The box comes a little after the download's end, as a real download manager's does once it has
// closed the file. The delay runs on the desktop's clock, so the box never appears in the moment
// between the program's click and its look for the box: on a stopped clock each run comes out the
// same.
constexpr DWORD kBoxDelayMs = 250;

}  // namespace

Session::Session(std::string url, std::string fileName, int startNumber)
    : url_(std::move(url)), fileName_(std::move(fileName)), startNumber_(startNumber) {}

Session::~Session() {
    // A dialog already gone makes DestroyWindow fail, which does no harm.
    for (const HWND dialog : {details_, box_}) {
        if (dialog != nullptr) {
            DestroyWindow(dialog);
        }
    }
}

bool Session::showDetails() {
    detailsState_.onCaptionClick = [this] { captionClicked(); };
    details_ = showDetailsDialog(url_, fileName_, startNumber_, detailsState_);
    return details_ != nullptr;
}

void Session::downloadEnded(bool succeeded) {
    downloadSucceeded_ = succeeded;
    showBoxOnceBothCame();
}

void Session::captionClicked() {
    details_ = nullptr;  // it has gone already
    captionClicked_ = true;
    showBoxOnceBothCame();
}

void Session::showBoxOnceBothCame() {
    if (captionClicked_ && downloadSucceeded_ && !boxDue_) {
        boxDue_ = GetTickCount() + kBoxDelayMs;
    }
}

DWORD Session::millisecondsUntilBox() const {
    if (!boxDue_ || box_ != nullptr) {
        return INFINITE;
    }
    const auto left = static_cast<std::int32_t>(*boxDue_ - GetTickCount());
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

void Session::showBoxIfDue() {
    if (millisecondsUntilBox() != 0) {
        return;
    }
    box_ = showFinishBox(*downloadSucceeded_, fileName_, startNumber_, boxState_);
    if (box_ == nullptr) {
        PostQuitMessage(1);
    }
}

}  // namespace standin
