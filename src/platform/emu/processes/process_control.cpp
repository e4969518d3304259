// The test-facing control of the desktop's processes: launched, watched and ended.
#include "platform/emu/control.h"

#include "platform/emu/files/drive_root.h"
#include "platform/emu/kernel/threads.h"

#include <filesystem>

using namespace emu::detail;

namespace emu::control {

namespace {

std::shared_ptr<ProcessRecord> findProcess(Desktop& desktop, DWORD processId) {
    for (const auto& process : desktop.kernel.processes) {
        if (process->id == processId) {
            return process;
        }
    }
    return nullptr;
}

}  // namespace

DWORD launchProcess(const std::string& imagePath, std::function<int()> entry) {
    Desktop& desktop = Desktop::instance();
    joinFinishedHostThreads(desktop);
    Lock lock = lockDesktop();
    auto process = desktop.newProcess(imagePath);
    std::error_code ignored;
    std::filesystem::create_directories(
        std::filesystem::path(toHostPath(desktop, *process, imagePath)).parent_path(), ignored);
    desktop.input.inputReached(process->id);  // the user started it
    auto mainThread = desktop.newThread(process);
    startHostThread(desktop, mainThread, [entry = std::move(entry)] {
        const int code = entry();
        ExitProcess(static_cast<UINT>(code));
    });
    return process->id;
}

std::optional<UINT> exitCode(DWORD processId) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto process = findProcess(desktop, processId);
    if (!process || !process->ended) {
        return std::nullopt;
    }
    return process->exitCode;
}

std::vector<ProcessEntry> processList() {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    std::vector<ProcessEntry> entries;
    for (const auto& process : desktop.kernel.processes) {
        entries.push_back({process->id, process->imagePath, process->commandLine,
                           process->ended ? std::optional<UINT>(process->exitCode) : std::nullopt});
    }
    return entries;
}

bool waitForExit(DWORD processId, std::chrono::milliseconds timeout) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const auto process = findProcess(desktop, processId);
    return process &&
           desktop.changed.wait_for(lock, timeout, [&] { return process->ended.load(); });
}

void terminateProcess(DWORD processId, UINT code) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (const auto process = findProcess(desktop, processId)) {
        endProcess(desktop, lock, *process, code);
    }
}

}  // namespace emu::control
