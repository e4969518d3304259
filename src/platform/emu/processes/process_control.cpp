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
    return launchProcess(imagePath, std::move(entry), LaunchOptions{});
}

namespace {

// How long a start waits for the threads of an ended run of a once-per-host program to finish.
constexpr std::chrono::seconds kEndedRunBound{10};

// Whether a once-per-host program may start now: no run of it holds the key, or the run that
// holds it has ended and its threads finish within the bound.
bool oncePerHostKeyFree(Desktop& desktop, Lock& lock, const std::string& key) {
    return desktop.changed.wait_for(lock, kEndedRunBound, [&] {
        const auto holder = desktop.kernel.oncePerHostHolders.find(key);
        if (holder == desktop.kernel.oncePerHostHolders.end()) {
            return true;
        }
        const auto process = findProcess(desktop, holder->second);
        if (!process) {
            desktop.kernel.oncePerHostHolders.erase(holder);
            return true;
        }
        if (!process->ended) {
            return true;  // running: refused below at once
        }
        return false;
    }) && !desktop.kernel.oncePerHostHolders.contains(key);
}

}  // namespace

DWORD launchProcess(const std::string& imagePath, std::function<int()> entry,
                    const LaunchOptions& options) {
    Desktop& desktop = Desktop::instance();
    joinFinishedHostThreads(desktop);
    Lock lock = lockDesktop();
    if (!options.oncePerHostKey.empty() &&
        !oncePerHostKeyFree(desktop, lock, options.oncePerHostKey)) {
        return 0;
    }
    auto process = desktop.newProcess(imagePath);
    if (!options.oncePerHostKey.empty()) {
        process->oncePerHostKey = options.oncePerHostKey;
        desktop.kernel.oncePerHostHolders[options.oncePerHostKey] = process->id;
    }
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
