// Process creation and the calls on process handles. A registered image runs as a process of the
// desktop; any other executable file under the drive root runs as a real host program, its
// arguments split from the command line as the C runtime of a Windows program splits them.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/emu/command_line.h"
#include "platform/emu/desktop.h"
#include "platform/emu/executable_search.h"
#include "platform/emu/host_programs.h"

using namespace emu::detail;

namespace {

// What a process handle refers to; signalled once the process has ended.
struct ProcessObject final : KernelObject {
    explicit ProcessObject(std::shared_ptr<ProcessRecord> record, bool host)
        : process(std::move(record)), hostProgram(host) {}
    std::shared_ptr<ProcessRecord> process;
    bool hostProgram = false;
    // A process is waited for to become idle once; later waits return at once.
    bool becameIdle = false;
    bool signalled(TimePoint) const override { return process->ended; }
};

std::shared_ptr<ProcessObject> findProcessObject(ThreadRecord& self, HANDLE handle) {
    auto object = std::dynamic_pointer_cast<ProcessObject>(findHandle(*self.process, handle));
    if (!object) {
        self.lastError = ERROR_INVALID_HANDLE;
    }
    return object;
}

std::function<int()> registeredEntry(const Desktop& desktop, const std::string& hostPath) {
    const auto found = desktop.registeredImages.find(lowerAscii(hostPath));
    return found == desktop.registeredImages.end() ? nullptr : found->second;
}

void forgetProcess(Desktop& desktop, const std::shared_ptr<ProcessRecord>& process) {
    auto& processes = desktop.processes;
    processes.erase(std::remove(processes.begin(), processes.end(), process), processes.end());
}

// A thread of the process waits for input with nothing left to handle.
bool isIdle(const Desktop& desktop, const ProcessRecord& process) {
    return std::any_of(desktop.threads.begin(), desktop.threads.end(), [&](const auto& thread) {
        return thread->process.get() == &process && thread->managed && !thread->ended &&
               thread->blocked && !thread->woken && thread->blockedKind == WaitKind::ForInput &&
               thread->inbox.empty() && thread->posted.empty() && thread->newMessages == 0;
    });
}

}  // namespace

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCSTR currentDirectory,
                    LPSTARTUPINFOA startupInfo, LPPROCESS_INFORMATION information) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    if ((applicationName == nullptr && commandLine == nullptr) || startupInfo == nullptr ||
        information == nullptr) {
        self.lastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    const std::string line = commandLine != nullptr ? commandLine : applicationName;
    const FoundExecutable found = applicationName != nullptr
                                      ? findNamedExecutable(desktop, *self.process, applicationName)
                                      : findCommandLineExecutable(desktop, *self.process, line);
    if (found.error != ERROR_SUCCESS) {
        self.lastError = found.error;
        return FALSE;
    }
    const auto entry = registeredEntry(desktop, found.hostPath);
    if (!entry && !isHostExecutable(found.hostPath)) {
        self.lastError = ERROR_BAD_EXE_FORMAT;
        return FALSE;
    }
    auto process = desktop.newProcess(found.windowsPath);
    process->commandLine = line;
    process->currentDirectory =
        currentDirectory != nullptr ? currentDirectory : self.process->currentDirectory;
    auto object = std::make_shared<ProcessObject>(process, !entry);
    if (entry) {
        auto thread = desktop.newThread(process);
        information->hThread = addHandle(desktop, *self.process, thread->endObject);
        information->dwThreadId = thread->id;
        desktop.startHostThread(thread, [entry] { ExitProcess(static_cast<UINT>(entry())); });
    } else {
        const std::string folder = toHostPath(desktop, *process, process->currentDirectory);
        if (!startHostProgram(desktop, process, found.hostPath, emu::splitCommandLine(line),
                              folder)) {
            forgetProcess(desktop, process);
            self.lastError = ERROR_ACCESS_DENIED;
            return FALSE;
        }
        // The program's one thread ends with it.
        auto threadObject = std::make_shared<ProcessObject>(process, true);
        process->endWatchers.push_back(threadObject);
        information->hThread = addHandle(desktop, *self.process, threadObject);
        information->dwThreadId = desktop.newId();
    }
    process->endWatchers.push_back(object);
    information->hProcess = addHandle(desktop, *self.process, object);
    information->dwProcessId = process->id;
    desktop.wake();
    return TRUE;
}

LPSTR GetCommandLineA() {
    Lock lock = lockDesktop();
    ProcessRecord& process = *Desktop::instance().currentThread(lock).process;
    if (process.commandLine.empty()) {
        const bool spaced = process.imagePath.find(' ') != std::string::npos;
        process.commandLine = spaced ? "\"" + process.imagePath + "\"" : process.imagePath;
    }
    return process.commandLine.data();
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode) {
    Lock lock = lockDesktop();
    ThreadRecord& self = Desktop::instance().currentThread(lock);
    const auto object = findProcessObject(self, handle);
    if (!object || exitCode == nullptr) {
        return FALSE;
    }
    *exitCode = object->process->ended ? object->process->exitCode : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE handle, UINT exitCode) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto object = findProcessObject(self, handle);
    if (!object) {
        return FALSE;
    }
    const bool itself = object->process == self.process;
    desktop.endProcess(lock, *object->process, exitCode);
    if (itself) {
        throw ProcessEnded{};
    }
    return TRUE;
}

// A host program counts as idle once it runs: it has no message queue on the desktop.
DWORD WaitForInputIdle(HANDLE handle, DWORD milliseconds) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto object = findProcessObject(self, handle);
    if (!object) {
        return WAIT_FAILED;
    }
    std::optional<TimePoint> deadline;
    if (milliseconds != INFINITE) {
        deadline = desktop.now() + std::chrono::milliseconds(milliseconds);
    }
    // Woken through the process's end watchers: when it ends, and when one of its threads settles
    // into a wait for input.
    object->waiters.push_back(&self);
    const auto stopWaiting = [&] { std::erase(object->waiters, &self); };
    for (;;) {
        if (object->becameIdle || object->hostProgram || isIdle(desktop, *object->process)) {
            object->becameIdle = true;
            stopWaiting();
            return 0;
        }
        if (object->process->ended) {
            stopWaiting();
            self.lastError = ERROR_INVALID_HANDLE;
            return WAIT_FAILED;
        }
        if (deadline && desktop.now() >= *deadline) {
            stopWaiting();
            return WAIT_TIMEOUT;
        }
        try {
            waitForChange(lock, self, deadline);
        } catch (const ProcessEnded&) {
            stopWaiting();
            throw;
        }
    }
}

namespace emu::control {

void registerImage(const std::string& imagePath, std::function<int()> entry) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const std::string host = toHostPath(desktop, *desktop.defaultProcess, imagePath);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ignored);
    std::ofstream(host, std::ios::app);
    desktop.registeredImages[lowerAscii(host)] = std::move(entry);
}

}  // namespace emu::control
