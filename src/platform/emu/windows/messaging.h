// Messages between threads: window procedures called on their own thread, sent and posted
// messages, work run on another thread, modal loops and the window timers' due times.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// Calls a window procedure with the desktop unlocked, recording the message when asked to.
LRESULT callProcedure(Lock& lock, WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam);
// Runs `action` on the thread that owns `window` and returns its result; on the calling thread it
// runs at once, otherwise it waits like a sent message.
LRESULT runOnWindowThread(Lock& lock, HWND window, std::function<LRESULT()> action);
// Runs `action` on `target` (with the desktop unlocked there) and waits for its result.
LRESULT runOnThread(Lock& lock, const std::shared_ptr<ThreadRecord>& target,
                    std::function<LRESULT()> action);
// Delivers a message as SendNotifyMessage does: at once when the window belongs to the calling
// thread, otherwise with the sent messages of the window's thread, without waiting for them.
void sendNotifyMessage(Lock& lock, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Carries out the sent messages waiting for the calling thread.
void processInbox(Lock& lock, ThreadRecord& self);
void postToThread(Desktop& desktop, ThreadRecord& thread, const MSG& message, DWORD kind);
void recordMessage(Desktop& desktop, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                   bool posted);
// Pumps the calling thread's messages, as a modal loop does, until `finished` (checked with the
// desktop locked) says so. A quit message ends the loop and is put back for the outer loop. With
// a dialog, the dialog manager gets its turn at every message first.
void runModalLoop(const std::function<bool()>& finished, HWND dialog = nullptr);

// Whether one of the thread's window timers fell due since the thread last looked at its queue.
bool timerBecameDue(const ThreadRecord& thread, TimePoint now);
// The earliest time after `now` at which one of the thread's window timers falls due.
std::optional<TimePoint> nextTimerAfter(const ThreadRecord& thread, TimePoint now);

}  // namespace emu::detail
