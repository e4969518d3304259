// A thread of the host behind a thread of the desktop. Unlike std::thread it takes the size of
// its stack, so that a thread keeps within the stack it reserved, as on Windows.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace emu::detail {

class HostThread {
  public:
    HostThread() = default;
    // Runs `body` on a new host thread with a stack of `stackBytes` (0: the host's default). An
    // exception that leaves `body` ends the process, as an unhandled one does on Windows. Throws
    // std::system_error when the host refuses the thread.
    HostThread(std::size_t stackBytes, std::function<void()> body);
    HostThread(HostThread&& other) noexcept;
    HostThread& operator=(HostThread&& other) noexcept;
    HostThread(const HostThread&) = delete;
    HostThread& operator=(const HostThread&) = delete;
    // As std::thread's: a thread neither joined nor detached ends the process.
    ~HostThread();

    bool joinable() const { return joinable_; }
    bool isCallingThread() const;
    void join();
    void detach();

  private:
    pthread_t handle_{};
    bool joinable_ = false;
};

}  // namespace emu::detail
