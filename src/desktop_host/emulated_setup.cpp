#include "desktop_host/emulated_setup.h"

#include "app/program.h"
#include "app/startup.h"
#include "clipboard/link_patterns.h"
#include "clipboard/query_turns.h"
#include "download/download_manager.h"
#include "main_window/main_window.h"
#include "main_window/pending_rows.h"
#include "resolver/share_resolver.h"
#include "standins/download_manager/standin_install.h"

namespace lornette {

desktop_console::ProgramSetup emulatedProgramSetup() {
    return {
        kEmulatedImagePath,
        kMainWindowClassName,
        downloadManager::registryHive(),
        downloadManager::kRegistryKey,
        [] {
            // An earlier run in this host may have ended with rows or queries still waiting.
            pendingRows::startAfresh();
            queryTurns::startAfresh();
            return runProgram(GetModuleHandleA(nullptr));
        },
        kSingleInstanceEventName,
        standin::installDownloadManager,
        std::string(resolverBaseUrl),
        // The program's state is process-wide in the host, shared by every emulated run.
        "lornette",
        std::string(shareDomain),
    };
}

}  // namespace lornette
