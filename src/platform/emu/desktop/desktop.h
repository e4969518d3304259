// Inner state of the emulated desktop, shared by the files that implement its API.
//
// One mutex guards the whole desktop. Window procedures and other program callbacks always run
// with the mutex released, so they may call back into the API. Every emulated thread has its own
// wake-up: a change wakes only the threads it concerns (the receiver of a message, the waiters on
// a kernel object, the sender of an answered message), and each re-checks what it waits for.
// Time is the desktop's own clock: real time, or a manual clock that tests move forward.
//
// The state is kept in parts, one for each component of Windows the desktop emulates; each part
// starts from its own defaults, and a reset puts a fresh one in place.
//
// The programs on the desktop are the test side's programs (control::launchProcess, with their
// own entry, windows and kernel objects) and, for processes the program starts, host programs.
// All emulated processes share this host process.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/emu/api/windows_api.h"
#include "platform/emu/clipboard/clipboard_state.h"
#include "platform/emu/clock/clock_state.h"
#include "platform/emu/common_controls/common_controls_state.h"
#include "platform/emu/control.h"
#include "platform/emu/desktop/desktop_basics.h"
#include "platform/emu/files/files_state.h"
#include "platform/emu/input/input_state.h"
#include "platform/emu/kernel/kernel_state.h"
#include "platform/emu/shell/shell_state.h"
#include "platform/emu/windows/window_manager_state.h"

namespace emu::detail {

class Desktop {
  public:
    static Desktop& instance();

    std::mutex mutex;
    // For observers outside the emulated threads (the control side): woken when events are
    // emitted, processes or threads end, or a thread settles into a wait.
    std::condition_variable changed;
    std::condition_variable restChanged;

    // Counts the desktop's lives: a reset starts a new one, and host threads of an old one no
    // longer act on the desktop.
    std::atomic<std::uint64_t> generation = 1;
    Identifiers ids;

    ClockState clock;
    KernelState kernel;
    FilesState files;
    WindowManagerState windows;
    CommonControlsState commonControls;
    InputState input;
    ClipboardState clipboard;
    ShellState shell;
    std::deque<control::DesktopEvent> events;

    // What the parts above the kernel do when a thread ends or its process ends, set when the
    // desktop is set up: the window manager lets the thread's windows vanish.
    void (*threadEnded)(Desktop& desktop, const ThreadRecord& thread) = nullptr;
    // What the parts above the window manager do when a window goes, destroyed or vanished with
    // its thread, set when the desktop is set up: a common control's own state goes with it.
    void (*windowForgotten)(Desktop& desktop, HWND window) = nullptr;

    // Wakes every waiting thread and every observer; for rare changes that may concern anyone.
    void wake();
    // Wakes one thread: something it may wait for changed.
    void wake(ThreadRecord& thread);
    // Wakes the threads waiting on the object.
    void wakeWaiters(KernelObject& object);
    void notifyObservers();
    // Records the events the console and the tests observe.
    void emit(control::DesktopEvent event);

    // The desktop's clock. Real time unless a test switched to the manual clock.
    TimePoint now() const { return clock.now(); }

    // Fresh values that are never reused during the life of the host process.
    HWND newWindowHandle();
    HANDLE newKernelHandle();
    DWORD newId();

    // New records, kept by the kernel's part: a process that starts in the user's folder, and a
    // thread of the process.
    std::shared_ptr<ProcessRecord> newProcess(std::string imagePath);
    std::shared_ptr<ThreadRecord> newThread(const std::shared_ptr<ProcessRecord>& process);

    // The record of the calling host thread, attached to the default process on first use.
    ThreadRecord& currentThread(const Lock& lock);
    std::shared_ptr<ThreadRecord> currentThreadShared(const Lock& lock);
    // Lets the calling host thread act as `thread` during the present life of the desktop (none:
    // as no thread of it).
    void bindCurrentThread(ThreadRecord* thread, std::uint64_t generation);

  private:
    Desktop();
    ~Desktop();
};

// Puts fresh parts in place, as a new desktop has them; with every process ended.
void setUpFreshDesktop(Desktop& desktop);

// Locks the desktop at a call into it: a thread whose process has ended stops here.
Lock lockDesktop();
// The same check for calls that need no lock: may be called with the desktop locked or not.
void stopIfCallerEnded();
// Locks the desktop without that check, for the desktop's own clean-up.
Lock lockDesktopForCleanUp();

std::string lowerAscii(std::string_view text);
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);
// Whether two code page 936 texts are equal but for the case of ASCII letters, as window
// searches and file names compare: a lead byte of Windows' table starts a double-byte character,
// whose bytes compare exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace emu::detail
