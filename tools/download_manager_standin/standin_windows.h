// The stand-in's two windows: the details dialog shown while it downloads, and the box that
// says the download is over.
#pragma once

#include <string>

#include "platform/win32.h"

namespace standin {

// Posted to the details dialog when the download is over; wParam is TRUE when it succeeded.
inline constexpr UINT kDownloadFinished = WM_APP + 1;

// A visible "#32770" dialog with the direct child button "<< 隐藏细节" and the link and name.
// When kDownloadFinished reaches it, it goes and the finish box comes in its place.
HWND showDetailsDialog(const std::string& url, const std::string& fileName);

}  // namespace standin
