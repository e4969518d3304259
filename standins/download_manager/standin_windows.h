// The stand-in's two windows: the details dialog shown while it downloads, and the box that
// says the download is over.
#pragma once

#include <functional>
#include <string>

#include "platform/win32.h"

namespace standin {

// What one of the stand-in's dialogs needs while it is there: the class procedure it passes
// messages on to, and for the details what a click on the caption sets off. Its owner keeps it
// for as long as the dialog may get messages; the dialog only points at it.
struct DialogState {
    WNDPROC classProcedure = nullptr;
    std::function<void()> onCaptionClick;
};

// A visible "#32770" dialog with the direct child button "<< 隐藏细节" and the link and name,
// placed by the start number so that the dialogs of several starts do not hide each other's
// captions. It stays until a left click reaches its caption: then it goes and the state's
// `onCaptionClick` runs. Null when it cannot be made.
HWND showDetailsDialog(const std::string& url, const std::string& fileName, int startNumber,
                       DialogState& state);

// The box titled "Internet Download Manager" that says how the download went; its first child is
// its default button. When it goes, the thread's message loop is asked to end with 0. Null when
// it cannot be made.
HWND showFinishBox(bool succeeded, const std::string& fileName, int startNumber,
                   DialogState& state);

}  // namespace standin
