#include "standins/download_manager/standin_install.h"

#include "platform/emu/control.h"
#include "standins/download_manager/download_manager_standin.h"

namespace standin {

void installDownloadManager(const std::string& imagePath) {
    emu::control::registerImage(imagePath, downloadManagerMain);
}

}  // namespace standin
