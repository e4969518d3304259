// The stand-in's two windows: the details dialog shown while it downloads, and the box that
// says the download is over.
#pragma once

#include <functional>
#include <string>

#include "platform/win32.h"

namespace standin {

// A visible "#32770" dialog with the direct child button "<< 隐藏细节" and the link and name,
// placed by the start number so that the dialogs of several starts do not hide each other's
// captions. It stays until a left click reaches its caption: then it goes and `onCaptionClick`
// runs. Null when it cannot be made.
HWND showDetailsDialog(const std::string& url, const std::string& fileName, int startNumber,
                       std::function<void()> onCaptionClick);

// The box titled "Internet Download Manager" that says how the download went; its first child is
// its default button. When it goes, the thread's message loop is asked to end with 0. False when
// it cannot be made.
bool showFinishBox(bool succeeded, const std::string& fileName, int startNumber);

}  // namespace standin
