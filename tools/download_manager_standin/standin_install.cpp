#include "download_manager_standin/standin_install.h"

#include "download_manager_standin/download_manager_standin.h"
#include "platform/emu/control.h"

namespace standin {

void installDownloadManager(const std::string& imagePath) {
    emu::control::registerImage(imagePath, downloadManagerMain);
}

}  // namespace standin
