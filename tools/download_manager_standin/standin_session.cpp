#include "download_manager_standin/standin_session.h"

#include <utility>

#include "download_manager_standin/standin_windows.h"

namespace standin {

Session::Session(std::string url, std::string fileName, int startNumber)
    : url_(std::move(url)), fileName_(std::move(fileName)), startNumber_(startNumber) {}

Session::~Session() {
    if (details_ != nullptr) {
        DestroyWindow(details_);
    }
}

bool Session::showDetails() {
    details_ = showDetailsDialog(url_, fileName_, startNumber_, [this] { captionClicked(); });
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
    if (!showFinishBox(*downloadSucceeded_, fileName_, startNumber_)) {
        PostQuitMessage(1);
    }
}

}  // namespace standin
