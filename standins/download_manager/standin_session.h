// One start's windows over time: the details dialog from the start of the download until a left
// click reaches its caption, and a quarter second after that click has come and the download has
// ended as well, the box that says how the download went.
#pragma once

#include <optional>
#include <string>

#include "platform/win32.h"
#include "standins/download_manager/standin_windows.h"

namespace standin {

class Session {
  public:
    Session(std::string url, std::string fileName, int startNumber);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False when the dialog cannot be made.
    bool showDetails();
    void downloadEnded(bool succeeded);
    // How long until the box is due, INFINITE while it is not, 0 once it is; and the box shown
    // when it is due.
    DWORD millisecondsUntilBox() const;
    void showBoxIfDue();

  private:
    void captionClicked();
    void showBoxOnceBothCame();

    std::string url_;
    std::string fileName_;
    int startNumber_;
    // The states outlive their dialogs: a process that ends with a dialog up takes the dialog
    // without a last message to it, and the session's end still frees them.
    DialogState detailsState_;
    DialogState boxState_;
    HWND details_ = nullptr;
    HWND box_ = nullptr;
    bool captionClicked_ = false;
    std::optional<bool> downloadSucceeded_;
    std::optional<DWORD> boxDue_;  // tick count
};

}  // namespace standin
