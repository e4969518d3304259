// The tool-help process snapshot. It lists the system's own two entries first, then every
// running process of the desktop in the order the control API chose (oldest first unless told
// otherwise), each with its executable's file name.
#include <algorithm>
#include <cstring>

#include "platform/emu/kernel/threads.h"

using namespace emu::detail;

namespace {

struct ProcessEntry {
    DWORD id = 0;
    DWORD threads = 0;
    std::string exeFile;
};

struct SnapshotObject final : KernelObject {
    std::vector<ProcessEntry> entries;
    std::size_t next = 0;
    bool signalled(TimePoint) const override { return false; }
};

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<ProcessEntry> runningProcesses(Desktop& desktop) {
    std::vector<ProcessEntry> entries{{0, 1, "[System Process]"}, {4, 1, "System"}};
    std::vector<std::shared_ptr<ProcessRecord>> processes = desktop.kernel.processes;
    if (desktop.kernel.snapshotNewestFirst) {
        std::reverse(processes.begin(), processes.end());
    }
    for (const auto& process : processes) {
        if (process->ended) {
            continue;
        }
        const auto threads = std::count_if(
            desktop.kernel.threads.begin(), desktop.kernel.threads.end(),
            [&](const auto& thread) { return thread->process == process && !thread->ended; });
        entries.push_back(
            {process->id, static_cast<DWORD>(threads), fileNameOf(process->imagePath)});
    }
    return entries;
}

BOOL fillNext(HANDLE snapshot, LPPROCESSENTRY32 entry, bool fromStart) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    auto object = std::dynamic_pointer_cast<SnapshotObject>(findHandle(*self.process, snapshot));
    if (!object || entry == nullptr || entry->dwSize < sizeof(PROCESSENTRY32)) {
        self.lastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    if (fromStart) {
        object->next = 0;
    }
    if (object->next >= object->entries.size()) {
        self.lastError = ERROR_NO_MORE_FILES;
        return FALSE;
    }
    const ProcessEntry& found = object->entries[object->next++];
    const DWORD size = entry->dwSize;
    std::memset(entry, 0, sizeof(PROCESSENTRY32));
    entry->dwSize = size;
    entry->th32ProcessID = found.id;
    entry->cntThreads = found.threads;
    const std::size_t length = std::min(found.exeFile.size(), sizeof(entry->szExeFile) - 1);
    std::memcpy(entry->szExeFile, found.exeFile.data(), length);
    return TRUE;
}

}  // namespace

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    auto snapshot = std::make_shared<SnapshotObject>();
    if ((flags & TH32CS_SNAPPROCESS) != 0) {
        snapshot->entries = runningProcesses(desktop);
    }
    return addHandle(desktop, *desktop.currentThread(lock).process, snapshot);
}

BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry) {
    return fillNext(snapshot, entry, true);
}

BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry) {
    return fillNext(snapshot, entry, false);
}

namespace emu::control {

void setProcessSnapshotOrder(ProcessOrder order) {
    Lock lock = lockDesktop();
    Desktop::instance().kernel.snapshotNewestFirst = order == ProcessOrder::NewestFirst;
}

}  // namespace emu::control
