// A stand-in for the download manager on the emulated desktop. Started with
// `/d "URL" /n /f "NAME"`, it notes the arguments it received in NAME.received, shows a details
// dialog (class "#32770" with the button "<< 隐藏细节") while it downloads URL into NAME, both in
// the downloads folder, and then a box titled "Internet Download Manager" whose default button
// closes it and ends the program.
#pragma once

#include <string>

namespace standin {

inline constexpr const char* kDownloadsFolder = "C:\\Users\\User\\Downloads";

// The program's entry, run on the main thread of its process.
int downloadManagerMain();

// Makes the stand-in the program at `imagePath` on the desktop and makes the downloads folder.
void installDownloadManager(const std::string& imagePath);

}  // namespace standin
