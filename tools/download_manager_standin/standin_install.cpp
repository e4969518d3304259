#include <filesystem>

#include "download_manager_standin/download_manager_standin.h"
#include "platform/emu/control.h"

namespace standin {

void installDownloadManager(const std::string& imagePath) {
    emu::control::registerImage(imagePath, downloadManagerMain);
    std::error_code ignored;
    std::filesystem::create_directories(emu::control::hostPath(kDownloadsFolder), ignored);
}

}  // namespace standin
