// The test-facing control of the emulated desktop. Tests and the desktop console use it to set
// the desktop up, to act as its user and to observe it; program code never includes it.
//
// Texts given to and read from the desktop are code page 936, like every text inside it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/emu/api/types.h"

namespace emu::control {

// Ends every process on the desktop, waits for their threads and starts over from an empty
// desktop with the default settings. The calling thread joins the fresh default process. Throws
// std::runtime_error when the desktop cannot make a fresh drive folder of its own.
void reset();

void setScreenSize(int width, int height);

// Whether CreateWaitableTimerA fails, as when the system is out of resources. Off after a reset.
void setWaitableTimersFail(bool fail);
// Whether CreateThread fails, as in a process whose address space has no room for another
// thread's stack: no thread starts and the last error is ERROR_NOT_ENOUGH_MEMORY. Off after a
// reset.
void setThreadStartsFail(bool fail);

// The process that host threads join when they first call the API without having been started
// through the desktop (tests calling the API directly act as a thread of this process).
DWORD defaultProcessId();

// A thread the desktop started: the main thread of a launched process or of a ForeignProgram, a
// thread of CreateThread, or the main thread of a registered image that CreateProcessA started.
struct StartedThread {
    DWORD threadId = 0;
    DWORD processId = 0;
    bool ended = false;
    // What a thread of CreateThread reserved for its stack, as Windows rounds what was asked:
    // with STACK_SIZE_PARAM_IS_A_RESERVATION the size up to a multiple of 64 KiB; otherwise the
    // size is what to commit at first, and the reservation the image's default (1 MiB), or the
    // commit rounded up to a multiple of 1 MiB when that is as large. Its host thread has a stack
    // of that size, more under a sanitizer, whose code takes more. 0 for the other threads.
    std::size_t stackReservation = 0;
};
// The threads the desktop started since the last reset, in start order, ended ones too.
std::vector<StartedThread> startedThreads();

// How many CoInitialize calls of the calling thread are not yet balanced by CoUninitialize.
int comInitialisationDepth();

// Waits until every thread on the desktop waits for input with nothing left to handle (window
// timers aside), or until `timeout`; true when the desktop came to rest. On the manual clock a
// thread waiting for its time counts as resting. On real time a thread is not resting while it
// has a window timer of the shortest interval (USER_TIMER_MINIMUM, to which shorter ones are
// raised), with which a program takes its next turn once nothing more urgent waits, nor once the
// time it waits for has come, whether or not the host has run it yet.
bool waitUntilIdle(std::chrono::milliseconds timeout);
// Whether a thread blocked until a time (a Sleep, a wait on a waitable timer or with a time-out)
// while it handles a WM_TIMER message, a timer's work pausing, keeps the desktop from resting on
// real time.
enum class TimerPauses { Busy, Resting };
bool waitUntilIdle(std::chrono::milliseconds timeout, TimerPauses timerPauses);
// A thread that keeps the desktop from resting: running, or blocked until a time.
struct ActiveThread {
    DWORD threadId = 0;
    DWORD processId = 0;
    std::string imagePath;
    bool waitingForTime = false;
    bool handlingTimerMessage = false;
};
std::vector<ActiveThread> activeThreads();
// Whether the thread is blocked waiting for messages with nothing left to handle (window timers
// aside), as in GetMessage.
bool waitsForInput(DWORD threadId);

// --- Time ---------------------------------------------------------------------------------------
// One clock drives GetTickCount, window timers, waitable timers, Sleep and every wait with a
// time-out. It runs on real time after a reset; tests switch it to manual time and move it.

// From now on the desktop's time stands still until advanceClock moves it.
void useManualClock();
// Moves the manual clock forward by `by`, stopping at every time something falls due on the way
// until the desktop is at rest, and returns once it is at rest at the new time; false when it
// did not come to rest (within a generous bound).
bool advanceClock(std::chrono::milliseconds by);
// Moves the manual clock from one due time to the next, each time once the desktop is at rest,
// and stops at the last due time within `limit` from now; false when it did not come to rest.
bool runUntilIdleAdvancingClock(std::chrono::milliseconds limit);
// From now on, whenever the calling thread waits in a call into the desktop (a pumping wait, a
// Sleep) and the rest of the desktop is at rest, the manual clock jumps to the earliest time a
// waiting thread is due, so a timed wait on the test's own thread runs to its end.
void advanceClockWhenCallerWaits();
// How often something woke the thread while it waited; for tests of who gets woken.
std::uint64_t wakeUps(DWORD threadId);

// --- Text --------------------------------------------------------------------------------------

std::string utf8FromAnsi(std::string_view ansi);
std::string ansiFromUtf8(std::string_view utf8);

// --- Files, registry, environment
// ------------------------------------------------------------------

// The host folder under which the drives of the desktop lie: "C:\a\b" is <root>/C/a/b. After a
// reset it is a fresh temporary folder that the desktop made and removes again; a folder given
// here is never removed.
void setDriveRoot(const std::string& hostFolder);
std::string hostPath(const std::string& windowsPath);

// The current user's documents folder as a Windows path; none when it cannot be resolved. After a
// reset it is "C:\Users\User\Documents", which exists.
void setDocumentsFolder(std::optional<std::string> windowsPath);
// The current user's Downloads known folder as a Windows path; none when it cannot be resolved.
// After a reset it is "C:\Users\User\Downloads", which exists. A folder given here is not made.
void setDownloadsFolder(std::optional<std::string> windowsPath);

void setRegistryValue(HKEY hive, const std::string& key, const std::string& valueName, DWORD type,
                      const std::vector<std::uint8_t>& data);
void removeRegistryKey(HKEY hive, const std::string& key);
// The keys programs asked to open since the last reset, as "<hive>\\<path>" in lower case.
std::vector<std::string> openedRegistryKeys();
void setEnvironmentVariable(const std::string& name, const std::string& value);

// --- Processes -------------------------------------------------------------------------------

// Starts a process whose main thread runs `entry`; the process ends with the entry's result when
// the entry returns, or with the code given to ExitProcess. The image's folder is created.
DWORD launchProcess(const std::string& imagePath, std::function<int()> entry);
// The exit code once the process has ended.
std::optional<UINT> exitCode(DWORD processId);
// A process as a task manager with its command-line column shows it.
struct ProcessEntry {
    DWORD processId = 0;
    std::string imagePath;
    std::string commandLine;       // as given to CreateProcessA; empty for a launched process
    std::optional<UINT> exitCode;  // once it has ended
};
// Every process started since the last reset, ended ones too, oldest first.
std::vector<ProcessEntry> processList();
// Waits until the process has ended, at most `timeout`; true when it has.
bool waitForExit(DWORD processId, std::chrono::milliseconds timeout);
// Ends a process from outside, as the task manager would.
void terminateProcess(DWORD processId, UINT exitCode);

// The order of the running processes in a tool-help snapshot; oldest first after a reset.
enum class ProcessOrder { OldestFirst, NewestFirst };
void setProcessSnapshotOrder(ProcessOrder order);

// Makes `imagePath` a program that CreateProcessA starts as a process of the desktop whose main
// thread runs `entry` (which reads its command line with GetCommandLineA); the process ends as
// one started by launchProcess does. An empty file stands at the path, its folders made.
void registerImage(const std::string& imagePath, std::function<int()> entry);

// Another program on the desktop: a process with one GUI thread that runs a plain message loop.
class ForeignProgram {
  public:
    explicit ForeignProgram(const std::string& imagePath);
    ~ForeignProgram();
    ForeignProgram(const ForeignProgram&) = delete;
    ForeignProgram& operator=(const ForeignProgram&) = delete;

    DWORD processId() const;
    DWORD threadId() const;
    // Runs `work` on the program's GUI thread and returns when it is done.
    void run(const std::function<void()>& work);
    // Lets the program's GUI thread handle every message that is waiting for it.
    void settle();
    // Creates a window on the program's GUI thread; a child when `parent` is given.
    HWND createWindow(const std::string& className, const std::string& title, DWORD style,
                      RECT rect, HWND parent = nullptr);
    // A modeless dialog ("#32770") whose procedure closes it on IDOK and IDCANCEL; the program's
    // message loop gives the dialog manager its turn, so Enter and Esc work as in any dialog.
    HWND createDialog(const std::string& title, DWORD style, RECT rect);
    // A control with an id, such as a dialog's button.
    HWND createControl(const std::string& className, const std::string& title, DWORD style,
                       RECT rect, HWND parent, int id);

  private:
    struct State;
    std::shared_ptr<State> state_;
};

// --- The desktop's user -------------------------------------------------------------------------

enum class MouseButton { Left, Right };
// Moves the cursor to the point and clicks there, as the user does with the mouse.
void userClick(POINT at, MouseButton button = MouseButton::Left);
// Moves the cursor to the point, where the user then lets it rest: the window under it gets
// WM_MOUSEMOVE. What the resting shows (a list's info tip) comes with the desktop's time.
void userHover(POINT at);
// Presses and releases a key on the focused window of the foreground window, with Alt held if
// asked (which makes it a system key).
void pressKey(UINT virtualKey, bool alt = false);
// The screen point of a window's close box.
POINT closeBoxPoint(HWND window);
// Chooses "Close" in the window's system menu.
void chooseSystemMenuClose(HWND window);
// Logs the user off as Windows does: asks every top-level window whether the session may end
// (WM_QUERYENDSESSION with ENDSESSION_LOGOFF), then tells each whether it ends (WM_ENDSESSION).
// When all of them agreed the session ends: every process still running then, the caller's own
// aside, is ended as Windows ends the processes of the session, with kEndedWithTheSession as its
// exit code (the desktop's own choice; Windows documents none). True when the session ended.
bool logOff();
inline constexpr UINT kEndedWithTheSession = 1;
// The visible top-level windows that have a taskbar button.
std::vector<HWND> taskbarWindows();

// --- Notification area ---------------------------------------------------------------------------

struct TrayIconInfo {
    HWND window = nullptr;
    UINT id = 0;
    UINT flags = 0;
    UINT callbackMessage = 0;
    HICON icon = nullptr;
    std::string tip;
    POINT at{};  // where the icon is on the screen
};
std::vector<TrayIconInfo> trayIcons();

enum class TrayClick { Left, Right, Double };
// Clicks the icon with the mouse: the cursor moves onto it and the shell reports the mouse
// messages to the icon's window.
void clickTrayIcon(HWND window, UINT id, TrayClick click);
// Stops or starts the shell that runs the notification area. A stopping shell takes every icon
// with it, and while it is stopped Shell_NotifyIconA fails; a starting one posts
// "TaskbarCreated" to every top-level window. Asking for the state it is in does nothing.
void setShellRunning(bool running);
bool shellRunning();
// The shell restarts: every icon is gone, and "TaskbarCreated" goes to every top-level window.
void restartShell();

// --- Menus and message boxes ------------------------------------------------------------------

struct MenuInfo {
    std::vector<std::string> items;
    POINT at{};
    HWND owner = nullptr;
    UINT flags = 0;
};
// The popup menu being tracked, if any.
std::optional<MenuInfo> openMenu();
// Chooses the item with this text in the open menu; false when there is no such item.
bool chooseMenuItem(const std::string& text);
// Closes the open menu without a choice.
void dismissMenu();

struct MessageBoxInfo {
    HWND window = nullptr;
    HWND owner = nullptr;
    std::string title;
    std::string text;
    UINT type = 0;
};
std::vector<MessageBoxInfo> openMessageBoxes();
// Presses the box's button with this id (IDOK and so on).
void answerMessageBox(HWND box, int button);

// --- Controls -----------------------------------------------------------------------------------

struct ListColumn {
    std::string title;
    int width = 0;
    int format = 0;
};
struct ListRow {
    int stateImage = 0;
    std::vector<std::string> texts;  // one per column
};
struct ListViewInfo {
    std::vector<ListColumn> columns;
    bool ownerData = false;
    DWORD extendedStyle = 0;
    DWORD textColor = 0;
    DWORD textBackground = 0;
    DWORD background = 0;
    // Redrawing after changes is on (WM_SETREDRAW), and how often the list painted itself.
    bool redraw = true;
    int paints = 0;
};
std::optional<ListViewInfo> listView(HWND window);
// Every row as the list gives it to whoever asks with its messages (LVM_GETITEMCOUNT,
// LVM_GETITEMTEXTA, LVM_GETITEMSTATE), so an owner-data list asks its parent; none when it is no
// list view. From any thread but while the list's thread serves its messages.
std::vector<ListRow> listRows(HWND window);
// The screen point of a row's check box in a list view.
POINT checkBoxPoint(HWND listView, int row);
// A screen point on a row of a list view, in its given column, clear of the check box.
POINT rowPoint(HWND listView, int row, int column);
// The font a control was given.
HFONT windowFont(HWND window);

// --- Observation -------------------------------------------------------------------------------

struct InjectedInput {
    DWORD flags = 0;        // MOUSEEVENTF_* as given to mouse_event
    POINT at{};             // cursor position in screen coordinates when it happened
    HWND target = nullptr;  // the window under the cursor that received it, if any
    DWORD time = 0;         // tick count when it was injected
};

// Synthetic mouse input injected by programs since the last reset, oldest first.
std::vector<InjectedInput> injectedInput();

// Windows passed to SetForegroundWindow since the last reset, oldest first.
std::vector<HWND> foregroundRequests();

struct RecordedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool posted = false;
    DWORD time = 0;  // tick count when it was posted, or when it reached the procedure
};

// Runs `work` on the thread that owns the window, as a message sent to it would, and returns when
// it is done: the thread is busy meanwhile, as with a long handler.
void runOnThreadOf(HWND window, const std::function<void()>& work);

// Records every message that reaches the window's procedure from now on.
void recordMessages(HWND window);
std::vector<RecordedMessage> recordedMessages(HWND window);
// Messages posted with PostMessageA to a window whose messages are recorded, at the moment they
// were posted: also those that the receiving thread's dialog manager takes before any procedure
// sees them.
std::vector<RecordedMessage> postedMessages(HWND window);

// Tick counts of the foreground requests, in the order of foregroundRequests().
std::vector<DWORD> foregroundRequestTimes();

// Something the desktop's user would see happen.
struct DesktopEvent {
    enum class Kind {
        WindowShown,
        WindowHidden,
        ProcessEnded,
        MessageBoxShown,
        MessageBoxClosed,
        MenuOpened,
        MenuClosed,
        IconAdded,
        IconRemoved,
    };
    Kind kind;
    HWND window = nullptr;
    DWORD processId = 0;
    UINT exitCode = 0;
    std::string title;
    std::string text;
};

// Takes the events that happened since the last call, waiting up to `timeout` for the first one.
std::vector<DesktopEvent> takeEvents(
    std::chrono::milliseconds timeout = std::chrono::milliseconds(0));

// --- Clipboard -----------------------------------------------------------------------------------

// Another program copies the text (code page 936) to the clipboard: it waits until no thread has
// the clipboard open, empties it, puts the text on it and closes it, so the chain's first viewer
// gets WM_DRAWCLIPBOARD.
void copyText(const std::string& text);
// Another program empties the clipboard: a change that leaves no text.
void emptyClipboard();
// The clipboard's text, none when it holds no text.
std::optional<std::string> clipboardText();
// How many times programs tried to open the clipboard since the last reset.
std::uint64_t clipboardOpenAttempts();
// The first window of the clipboard-viewer chain; the desktop knows no more of the chain.
HWND firstClipboardViewer();
// A misbehaving program joins the viewer chain in front and passes no message on, cutting off
// every viewer behind it. Its viewer window is returned.
HWND breakClipboardChain();

// --- Network -----------------------------------------------------------------------------------

// Requests for the host name go to the address and port instead, as a hosts file would send
// them (the port too, unlike a hosts file). Case is ignored; a later mapping replaces one before.
void mapHost(const std::string& hostName, const std::string& address, int port);

}  // namespace emu::control
