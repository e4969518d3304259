// Process creation and the calls on process handles. A registered image runs as a process of the
// desktop; any other executable file under the drive root runs as a real host program, its
// arguments split from the command line as the C runtime of a Windows program splits them.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/emu/command_line.h"
#include "platform/emu/files/drive_root.h"
#include "platform/emu/kernel/threads.h"
#include "platform/emu/processes/executable_search.h"
#include "platform/emu/processes/host_programs.h"

using namespace emu::detail;

namespace {

// The process a handle stands for: process handles are the process's end object.
std::shared_ptr<ProcessRecord> processOfHandle(Desktop& desktop, ThreadRecord& self,
                                               HANDLE handle) {
    const auto object = findHandle(*self.process, handle);
    for (const auto& process : desktop.kernel.processes) {
        if (object && process->endObject == object) {
            return process;
        }
    }
    self.lastError = ERROR_INVALID_HANDLE;
    return nullptr;
}

std::function<int()> registeredEntry(const Desktop& desktop, const std::string& hostPath) {
    const auto found = desktop.files.registeredImages.find(lowerAscii(hostPath));
    return found == desktop.files.registeredImages.end() ? nullptr : found->second;
}

void forgetProcess(Desktop& desktop, const std::shared_ptr<ProcessRecord>& process) {
    auto& processes = desktop.kernel.processes;
    processes.erase(std::remove(processes.begin(), processes.end(), process), processes.end());
}

// A thread of the process waits for input with nothing left to handle.
bool isIdle(const Desktop& desktop, const ProcessRecord& process) {
    return std::any_of(
        desktop.kernel.threads.begin(), desktop.kernel.threads.end(), [&](const auto& thread) {
            return thread->process.get() == &process && thread->managed && !thread->ended &&
                   thread->blocked && !thread->woken && thread->blockedKind == WaitKind::ForInput &&
                   thread->inbox.empty() && thread->posted.empty() && thread->input.empty() &&
                   thread->toPaint.empty() && thread->newMessages == 0;
        });
}

// A process without threads of the desktop (a host program) has no message queue here.
bool hasNoQueue(const Desktop& desktop, const ProcessRecord& process) {
    return std::none_of(desktop.kernel.threads.begin(), desktop.kernel.threads.end(),
                        [&](const auto& thread) { return thread->process.get() == &process; });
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
    if (entry) {
        auto thread = desktop.newThread(process);
        information->hThread = addHandle(desktop, *self.process, thread->endObject);
        information->dwThreadId = thread->id;
        startHostThread(desktop, thread, [entry] { ExitProcess(static_cast<UINT>(entry())); });
    } else {
        const std::string folder = toHostPath(desktop, *process, process->currentDirectory);
        if (!startHostProgram(desktop, process, found.hostPath, emu::splitCommandLine(line),
                              folder)) {
            forgetProcess(desktop, process);
            self.lastError = ERROR_ACCESS_DENIED;
            return FALSE;
        }
        // The program's one thread ends with it.
        information->hThread = addHandle(desktop, *self.process, process->endObject);
        information->dwThreadId = desktop.newId();
    }
    information->hProcess = addHandle(desktop, *self.process, process->endObject);
    information->dwProcessId = process->id;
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
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto process = processOfHandle(desktop, self, handle);
    if (!process || exitCode == nullptr) {
        return FALSE;
    }
    *exitCode = process->ended ? process->exitCode : STILL_ACTIVE;
    return TRUE;
}

BOOL TerminateProcess(HANDLE handle, UINT exitCode) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto process = processOfHandle(desktop, self, handle);
    if (!process) {
        return FALSE;
    }
    endProcess(desktop, lock, *process, exitCode);
    stopIfProcessEnded(self);
    return TRUE;
}

// Waits on the observers' signal, which goes out whenever a thread settles into a wait, a
// process ends or the manual clock moves. The caller stays busy meanwhile, as a thread blocked in
// this call is.
DWORD WaitForInputIdle(HANDLE handle, DWORD milliseconds) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto process = processOfHandle(desktop, self, handle);
    if (!process) {
        return WAIT_FAILED;
    }
    std::optional<TimePoint> deadline;
    if (milliseconds != INFINITE) {
        deadline = desktop.now() + std::chrono::milliseconds(milliseconds);
    }
    for (;;) {
        if (process->ended) {
            self.lastError = ERROR_INVALID_HANDLE;
            return WAIT_FAILED;
        }
        if (hasNoQueue(desktop, *process) || isIdle(desktop, *process)) {
            return 0;
        }
        if (deadline && desktop.now() >= *deadline) {
            return WAIT_TIMEOUT;
        }
        if (deadline && !desktop.clock.manual) {
            desktop.changed.wait_until(lock, *deadline);
        } else {
            desktop.changed.wait(lock);
        }
        stopIfProcessEnded(self);
    }
}

namespace emu::control {

void registerImage(const std::string& imagePath, std::function<int()> entry) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    const std::string host = toHostPath(desktop, *desktop.kernel.defaultProcess, imagePath);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ignored);
    std::ofstream(host, std::ios::app);
    desktop.files.registeredImages[lowerAscii(host)] = std::move(entry);
}

}  // namespace emu::control
