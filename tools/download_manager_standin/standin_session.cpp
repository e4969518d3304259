#include "download_manager_standin/standin_session.h"

#include <utility>

#include "download_manager_standin/standin_windows.h"

namespace standin {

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
    if (!captionClicked_ || !downloadSucceeded_) {
        return;
    }
    box_ = showFinishBox(*downloadSucceeded_, fileName_, startNumber_, boxState_);
    if (box_ == nullptr) {
        PostQuitMessage(1);
    }
}

}  // namespace standin
