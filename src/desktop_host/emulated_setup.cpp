#include "desktop_host/emulated_setup.h"

#include "app/program.h"
#include "app/startup.h"
#include "clipboard/link_patterns.h"
#include "download/download_manager.h"
#include "main_window/main_window.h"
#include "resolver/share_resolver.h"
#include "standins/download_manager/standin_install.h"

namespace lornette {

desktop_console::ProgramSetup emulatedProgramSetup() {
    return {
        kEmulatedImagePath,
        kMainWindowClassName,
        downloadManager::registryHive(),
        downloadManager::kRegistryKey,
        [] { return runProgram(GetModuleHandleA(nullptr)); },
        kSingleInstanceEventName,
        standin::installDownloadManager,
        std::string(resolverBaseUrl),
        std::string(shareDomain),
    };
}

}  // namespace lornette
