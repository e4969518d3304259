// The stand-in on the emulated desktop: an image the desktop's CreateProcessA starts.
#pragma once

#include <string>

namespace standin {

// The Downloads known folder of a freshly reset desktop, where the stand-in leaves its files.
inline constexpr const char* kDownloadsFolder = "C:\\Users\\User\\Downloads";

// Makes the stand-in the program at `imagePath` on the desktop.
void installDownloadManager(const std::string& imagePath);

}  // namespace standin
