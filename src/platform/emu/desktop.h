// Inner state of the emulated desktop, shared by the files that implement its API.
//
// One mutex guards the whole desktop. Window procedures and other program callbacks always run
// with the mutex released, so they may call back into the API. Every emulated thread has its own
// wake-up: a change wakes only the threads it concerns (the receiver of a message, the waiters on
// a kernel object, the sender of an answered message), and each re-checks what it waits for.
// Time is the desktop's own clock: real time, or a manual clock that tests move forward.
//
// The programs on the desktop are the test side's programs (control::launchProcess, with their
// own entry, windows and kernel objects) and, for processes the program starts, host programs.
// All emulated processes share this host process: a program whose globals live in the host can
// run only once at a time (see control::launchProcess).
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
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/emu/clipboard_state.h"
#include "platform/emu/control.h"
#include "platform/emu/desktop_basics.h"
#include "platform/emu/kernel_object_records.h"
#include "platform/emu/shell_records.h"
#include "platform/emu/thread_records.h"
#include "platform/emu/window_records.h"
#include "platform/emu/windows_api.h"

namespace emu::detail {

// --- The desktop ----------------------------------------------------------------------------

class Desktop {
  public:
    static Desktop& instance();

    std::mutex mutex;
    // For observers outside the emulated threads (the control side): woken when events are
    // emitted, processes or threads end, or a thread settles into a wait.
    std::condition_variable changed;
    std::condition_variable restChanged;

    // Wakes every waiting thread and every observer; for rare changes that may concern anyone.
    void wake();
    // Wakes one thread: something it may wait for changed.
    void wake(ThreadRecord& thread);
    // Wakes the threads waiting on the object.
    void wakeWaiters(KernelObject& object);
    void notifyObservers();

    // The desktop's clock. Real time unless a test switched to the manual clock.
    TimePoint now() const;
    std::atomic<bool> manualClock = false;
    std::atomic<Clock::rep> manualTime = 0;  // time since the clock's epoch, when manual
    // The thread whose own waits let the manual clock jump to the next due time, if any.
    std::shared_ptr<ThreadRecord> clockDriver;
    // Sets the manual clock and wakes the threads whose waits fell due.
    void setManualTime(TimePoint time);

    TimePoint epoch = Clock::now();
    std::atomic<std::uint64_t> generation = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
    POINT cursor{960, 540};
    HWND foreground = nullptr;
    // Who may take the foreground besides the foreground process: the process that received the
    // last input event, and those allowed to by AllowSetForegroundWindow until the next input.
    DWORD lastInputProcess = 0;
    std::vector<DWORD> foregroundAllowed;
    bool foregroundAllowedToAny = false;
    // Input of the user or injected input reached a window of this process.
    void inputReached(HWND window);

    std::unordered_map<HWND, WindowRecord> windows;
    std::vector<HWND> topLevel;                                         // Z order, top first
    std::map<std::string, std::shared_ptr<WindowClass>> systemClasses;  // by lower-case name
    std::map<std::string, UINT> registeredMessages;                     // by lower-case name
    std::map<std::string, std::weak_ptr<EventObject>> namedEvents;

    std::vector<std::shared_ptr<ProcessRecord>> processes;  // in creation order
    std::vector<std::shared_ptr<ThreadRecord>> threads;     // live ones; ended threads are dropped
    std::unordered_map<ThreadRecord*, std::thread> hostThreads;
    std::vector<std::thread> finishedHostThreads;     // to be joined
    std::map<std::string, DWORD> oncePerHostHolders;  // by key: the process that holds it
    std::shared_ptr<ProcessRecord> defaultProcess;

    std::vector<control::InjectedInput> injectedInput;
    std::vector<HWND> foregroundRequests;
    std::vector<DWORD> foregroundRequestTimes;
    bool waitableTimersFail = false;
    bool snapshotNewestFirst = false;
    std::vector<std::string> openedRegistryKeys;
    std::map<HWND, std::vector<control::RecordedMessage>> postedMessages;
    std::map<HWND, std::vector<control::RecordedMessage>> recordedMessages;
    std::deque<control::DesktopEvent> events;

    std::string driveRoot;
    std::optional<std::string> documentsFolder;
    std::optional<std::string> downloadsFolder;
    std::map<std::string, std::pair<std::string, std::string>> environment;  // by lower-case name
    std::map<std::string, std::map<std::string, RegistryValue>> registry;    // by lower-case path
    std::map<HKEY, std::string> openKeys;
    bool shellRunning = true;
    std::vector<NotifyIcon> trayIcons;
    std::map<HMENU, std::vector<MenuItem>> menus;
    std::shared_ptr<TrackedMenu> trackedMenu;
    std::map<HWND, MessageBoxState> messageBoxes;
    // Programs of the test side that CreateProcessA starts, by the lower-case host path.
    std::map<std::string, std::function<int()>> registeredImages;
    ClipboardState clipboard;
    // Host names the desktop resolves itself, as a hosts file would: name (lower case) to
    // address and port.
    std::map<std::string, std::pair<std::string, int>> hostMappings;

    std::uintptr_t nextHandleValue = 0x10000;
    UINT_PTR nextThreadTimerId = 0x7FFE;
    DWORD nextId = 1000;

    // Fresh values that are never reused during the life of the host process.
    HWND newWindowHandle();
    HANDLE newKernelHandle();
    DWORD newId();

    // The record of the calling host thread, attached to the default process on first use.
    ThreadRecord& currentThread(const Lock& lock);
    std::shared_ptr<ThreadRecord> currentThreadShared(const Lock& lock);

    WindowRecord* find(HWND window);
    // Records the events the console and the tests observe.
    void emit(control::DesktopEvent event);

    std::shared_ptr<ProcessRecord> newProcess(std::string imagePath);
    std::shared_ptr<ThreadRecord> newThread(const std::shared_ptr<ProcessRecord>& process);
    // Starts a host thread that runs `body` as the emulated thread `thread`; with the desktop
    // locked. When the body ends, the thread ends and its host thread is joined by the next
    // thread start or reset.
    void startHostThread(const std::shared_ptr<ThreadRecord>& thread, std::function<void()> body);
    // Ends a process: its windows vanish without messages, its handles close, what its threads
    // sent and nobody took yet is dropped, waits on it are satisfied, and its threads stop at
    // their next call into the desktop.
    void endProcess(Lock& lock, ProcessRecord& process, UINT exitCode);
    void endThread(Lock& lock, ThreadRecord& thread);

    // Throws ProcessEnded when the calling thread's process has ended and the thread is not
    // already unwinding.
    void stopIfProcessEnded(const ThreadRecord& thread) const;
    // Whether every thread started through the desktop waits with nothing to do; on the manual
    // clock a thread waiting for its time counts as resting too.
    bool atRest() const;
    // With a clock driver waiting and the rest of the desktop at rest, moves the manual clock to
    // the earliest time a waiting thread is due.
    void advanceClockIfDriverWaits();

  private:
    Desktop();
    ~Desktop();
    // Ends every process and waits for the host threads.
    friend void stopEverything(Desktop& desktop);
};

void stopEverything(Desktop& desktop);

// Locks the desktop at a call into it: a thread whose process has ended stops here.
Lock lockDesktop();
// The same check for calls that need no lock: may be called with the desktop locked or not.
void stopIfCallerEnded();
// Locks the desktop without that check, for the desktop's own clean-up.
Lock lockDesktopForCleanUp();
// Joins the host threads that have finished.
void joinFinishedHostThreads(Desktop& desktop);

std::string lowerAscii(std::string_view text);
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);
// Whether two code page 936 texts are equal but for the case of ASCII letters, as window
// searches and file names compare: a lead byte of Windows' table starts a double-byte character, whose
// bytes compare exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// Handle table access for the calling thread's process.
HANDLE addHandle(Desktop& desktop, ProcessRecord& process, std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> findHandle(ProcessRecord& process, HANDLE handle);

// Window helpers, all with the desktop locked.
// The window's record; none, with the caller's last error set, when it is no window.
WindowRecord* findWindowOrFail(Desktop& desktop, ThreadRecord& self, HWND window);
bool isDescendant(Desktop& desktop, HWND ancestor, HWND window);
HWND topLevelAncestor(Desktop& desktop, HWND window);
bool isVisibleChain(Desktop& desktop, HWND window);
RECT clientRectOnScreen(Desktop& desktop, HWND window);
RECT windowRectOnScreen(Desktop& desktop, HWND window);
// Frame widths of a window of these styles: left/right border and top border plus caption.
struct Frame {
    int border = 0;
    int caption = 0;
};
Frame frameOf(DWORD style, DWORD exStyle);
std::vector<HWND>& siblingsOf(Desktop& desktop, WindowRecord& window);
void destroyWindowSilently(Desktop& desktop, HWND window);

// Message helpers.
// Calls a window procedure with the desktop unlocked, recording the message when asked to.
LRESULT callProcedure(Lock& lock, WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam);
// Runs `action` on the thread that owns `window` and returns its result; on the calling thread it
// runs at once, otherwise it waits like a sent message.
LRESULT runOnWindowThread(Lock& lock, HWND window, std::function<LRESULT()> action);
// Runs `action` on `target` (with the desktop unlocked there) and waits for its result.
LRESULT runOnThread(Lock& lock, const std::shared_ptr<ThreadRecord>& target,
                    std::function<LRESULT()> action);
// Carries out the sent messages waiting for the calling thread.
void processInbox(Lock& lock, ThreadRecord& self);
void postToThread(Desktop& desktop, ThreadRecord& thread, const MSG& message, DWORD kind);
void recordMessage(Desktop& desktop, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                   bool posted);
// Blocks until woken or until `until` (by the desktop's clock), whichever first; throws when the
// process ends meanwhile.
void waitForChange(Lock& lock, ThreadRecord& self, std::optional<TimePoint> until,
                   WaitKind kind = WaitKind::Busy);
// Pumps the calling thread's messages, as a modal loop does, until `finished` (checked with the
// desktop locked) says so. A quit message ends the loop and is put back for the outer loop. With
// a dialog, the dialog manager gets its turn at every message first.
void runModalLoop(const std::function<bool()>& finished, HWND dialog = nullptr);

// The tick count at the desktop's present time.
DWORD tickCount(const Desktop& desktop);

// Where a Windows path lies on the host; relative paths start from the process's directory.
std::string toHostPath(Desktop& desktop, const ProcessRecord& process, std::string_view path);
// Resets the settings that live outside the window manager.
void resetDesktopSettings(Desktop& desktop);
// Empties the clipboard and its viewer chain, freeing the data it holds.
void forgetClipboard(Desktop& desktop);
// Removes the host folder the desktop made for its drives.
void removeDesktopFiles();
// The registry's name for a key: its hive and path, lower case.
std::string registryPath(HKEY hive, std::string_view key);
// Whether one of the thread's window timers fell due since the thread last looked at its queue.
bool timerBecameDue(const ThreadRecord& thread, TimePoint now);
// The earliest time after `now` at which one of the thread's window timers falls due.
std::optional<TimePoint> nextTimerAfter(const ThreadRecord& thread, TimePoint now);

// Show and hide with the desktop's bookkeeping (foreground, events); no messages are sent.
void setVisible(Desktop& desktop, WindowRecord& window, bool visible);
void activate(Desktop& desktop, HWND window);
void fixForegroundAfterHide(Desktop& desktop, HWND hidden);
void bringToTop(Desktop& desktop, HWND window);
// The window at a screen point, as WindowFromPoint finds it: the deepest visible and enabled one,
// each child confined to its parent's client area; none over a disabled top-level window.
HWND windowAt(Desktop& desktop, POINT point);

}  // namespace emu::detail
