// The shell's special folders, named by a CSIDL number: the user's documents.
#include <algorithm>
#include <cstring>

#include "platform/emu/desktop/desktop.h"

using namespace emu::detail;

BOOL SHGetSpecialFolderPathA(HWND, LPSTR path, int folder, BOOL) {
    Lock lock = lockDesktop();
    const auto& documents = Desktop::instance().shell.documentsFolder;
    if (folder != CSIDL_PERSONAL || !documents || path == nullptr) {
        return FALSE;
    }
    const std::size_t length = std::min<std::size_t>(documents->size(), MAX_PATH - 1);
    std::memcpy(path, documents->data(), length);
    path[length] = '\0';
    return TRUE;
}
