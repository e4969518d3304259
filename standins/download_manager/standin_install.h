// The stand-in on the emulated desktop: an image the desktop's CreateProcessA starts.
#pragma once

#include <string>

namespace standin {

// The Downloads known folder of a freshly reset desktop, where the stand-in saves its downloads,
// and the folder of its records there, in the user's local application data.
inline constexpr const char* kDownloadsFolder = "C:\\Users\\User\\Downloads";
inline constexpr const char* kRecordsFolder =
    "C:\\Users\\User\\AppData\\Local\\download-manager-standin";

// Makes the stand-in the program at `imagePath` on the desktop.
void installDownloadManager(const std::string& imagePath);

}  // namespace standin
