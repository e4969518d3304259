// Threads and processes of the emulated desktop: message queues, sent messages, timers and the
// wake-up of a blocked thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emu/api/windows_api.h"
#include "platform/emu/kernel/kernel_object_records.h"

namespace emu::detail {

struct SentMessage {
    // The thread waiting for the answer; none for messages nobody waits for.
    std::shared_ptr<ThreadRecord> sender;
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Work carried out on the receiving thread in place of a window procedure call.
    std::function<LRESULT()> action;
    LRESULT result = 0;
    bool done = false;
};

struct WindowTimer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    std::chrono::milliseconds interval{0};
    TimePoint due;
    TIMERPROC procedure = nullptr;
};

struct ThreadRecord : std::enable_shared_from_this<ThreadRecord> {
    DWORD id = 0;
    std::shared_ptr<ProcessRecord> process;
    std::deque<MSG> posted;
    // Mouse and keyboard input, which the queue gives out after the posted messages.
    std::deque<MSG> input;
    // The thread's windows with something to repaint, in the order they were invalidated.
    std::vector<HWND> toPaint;
    std::deque<std::shared_ptr<SentMessage>> inbox;
    std::vector<WindowTimer> timers;
    bool quitPosted = false;
    int quitCode = 0;
    // QS_* kinds of message that arrived since the thread last looked at its queue.
    DWORD newMessages = 0;
    TimePoint lastQueueCheck;
    HWND focus = nullptr;
    DWORD lastError = 0;
    // Started by the desktop, as opposed to a host thread that joined on its first call.
    bool managed = false;
    // Its place in the kernel's record of started threads, when it was started by the desktop.
    std::size_t startedIndex = 0;
    // The stack a thread of CreateThread reserved, in bytes; 0 for the desktop's other threads.
    std::size_t stackReservation = 0;
    bool ended = false;
    std::shared_ptr<EndObject> endObject = std::make_shared<EndObject>();

    // The thread's own wake-up, with the desktop's mutex.
    std::condition_variable wakeup;
    // Blocked in a wait, and until when at the latest (by the desktop's clock).
    bool blocked = false;
    bool woken = false;
    WaitKind blockedKind = WaitKind::Busy;
    std::optional<TimePoint> blockedUntil;
    // How many WM_TIMER messages the thread is handling, one inside another.
    int timerMessages = 0;
    // How often something woke the thread while it waited.
    std::uint64_t wakeUps = 0;
};

struct ProcessRecord {
    DWORD id = 0;
    std::string imagePath;
    // Read without the desktop's lock by the check at every call into the desktop.
    std::atomic<bool> ended = false;
    // The process that started this one; 0 when the desktop's user started it.
    DWORD parentId = 0;
    UINT exitCode = 0;
    std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> handles;
    std::map<std::string, std::shared_ptr<struct WindowClass>> classes;  // by lower-case name
    std::shared_ptr<EndObject> endObject = std::make_shared<EndObject>();
    HINSTANCE instance = nullptr;
    std::string currentDirectory;
    // As given to CreateProcessA; GetCommandLineA makes one from the image path when empty.
    std::string commandLine;
    // Ends the real host program behind the record, when there is one.
    std::function<void()> endHostProgram;
};

}  // namespace emu::detail
