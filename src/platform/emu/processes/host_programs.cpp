#include "platform/emu/processes/host_programs.h"
#include "platform/emu/kernel/threads.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

extern char** environ;

namespace emu::detail {

namespace {

// The exit code of a host program that a signal ended; Windows has no signals.
constexpr UINT kEndedBySignal = 1;

// Owns the actions a spawned program starts with.
class SpawnActions {
  public:
    explicit SpawnActions(const std::string& hostFolder) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        std::error_code error;
        if (std::filesystem::is_directory(hostFolder, error)) {
            posix_spawn_file_actions_addchdir_np(&actions_, hostFolder.c_str());
        }
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// Waits for the program to exit and ends its record. The program is reaped only after its
// record can no longer signal it, so that a signal never reaches a reused process id.
void awaitExit(Desktop& desktop, const std::shared_ptr<ProcessRecord>& process, pid_t pid,
               ThreadRecord* waiter) {
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    Lock lock = lockDesktopForCleanUp();
    process->endHostProgram = nullptr;
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    const UINT code = WIFEXITED(status) ? static_cast<UINT>(WEXITSTATUS(status)) : kEndedBySignal;
    endProcess(desktop, lock, *process, code);
    // Joined like a finished thread of the desktop, unless a reset already took it.
    if (const auto own = desktop.kernel.hostThreads.find(waiter);
        own != desktop.kernel.hostThreads.end()) {
        desktop.kernel.finishedHostThreads.push_back(std::move(own->second));
        desktop.kernel.hostThreads.erase(own);
    }
}

}  // namespace

bool isHostExecutable(const std::string& hostPath) {
    std::error_code error;
    return std::filesystem::is_regular_file(hostPath, error) && access(hostPath.c_str(), X_OK) == 0;
}

bool startHostProgram(Desktop& desktop, const std::shared_ptr<ProcessRecord>& process,
                      const std::string& hostPath, const std::vector<std::string>& arguments,
                      const std::string& hostFolder) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const SpawnActions actions(hostFolder);
    pid_t pid = 0;
    if (posix_spawn(&pid, hostPath.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) {
        return false;
    }
    process->endHostProgram = [pid] { kill(pid, SIGKILL); };
    // The program's one thread, as far as the desktop's bookkeeping of host threads goes; it is
    // no thread of the desktop.
    auto waiter = std::make_shared<ThreadRecord>();
    waiter->id = desktop.newId();
    waiter->process = process;
    HostThread host(
        0, [&desktop, process, pid, waiter] { awaitExit(desktop, process, pid, waiter.get()); });
    desktop.kernel.hostThreads.emplace(waiter.get(), std::move(host));
    return true;
}

}  // namespace emu::detail
