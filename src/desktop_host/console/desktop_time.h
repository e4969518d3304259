// The desktop's time as the console shows and moves it: real time, or the manual clock a script
// stops so that the times and timer ticks it prints come out the same on every run; the program's
// timer ticks that times are told in; and the console's waits on that time.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "desktop_host/console/command_table.h"
#include "desktop_host/console/console_output.h"
#include "desktop_host/console/program.h"

namespace desktop_console {

// The longest "wait".
inline constexpr std::int64_t kLongestWait = 60000;

class DesktopTime {
  public:
    // `whileWaiting` runs between the steps of every wait for a condition, so that what happens
    // meanwhile is told as it happens.
    DesktopTime(ConsoleOutput& output, const Program& program, std::function<void()> whileWaiting);

    // "clock manual".
    Outcome stopClock(const std::string& arguments);
    // "wait <milliseconds>".
    Outcome wait(const std::string& arguments);

    // Waits for the desktop to come to rest, the program's timer pausing before a click counted
    // as rest; false, with the threads still at work told, when it does not within `timeout`.
    bool awaitRest(std::chrono::milliseconds timeout);
    // Waits, on either clock, until the condition holds: false when it does not within the time a
    // command that waits for something by name waits, or `timeout`, or the user interrupts.
    bool waitFor(const std::function<bool()>& condition);
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

    // Follows the program's timer ticks from its main window's messages, once it has one.
    void recordTimerTicks();
    std::size_t timerTicks() const;
    // The program's timer tick that was running when `ticksBefore` ticks had reached it has ended:
    // the program waits for messages again, or the next tick has begun.
    bool timerTickEnded(std::size_t ticksBefore) const;

    // How far a tick count lies after the clock's origin (the desktop's start, or "clock manual");
    // before it, negative.
    std::int32_t sinceOrigin(DWORD tick) const;
    // "at 1100 ms (timer tick 1 + 100 ms)", as "input" and the road's lines tell a time.
    std::string timeOf(DWORD tick) const;

  private:
    void reportActivity(std::chrono::milliseconds waited);

    ConsoleOutput& output_;
    const Program& program_;
    std::function<void()> whileWaiting_;
    bool manualClock_ = false;
    DWORD origin_ = GetTickCount();
    HWND recordedMain_ = nullptr;  // the main window whose timer messages are recorded
};

}  // namespace desktop_console
