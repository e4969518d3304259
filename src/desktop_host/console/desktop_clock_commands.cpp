// The desktop's time as the console shows and moves it: real time, or the manual clock a script
// stops so that the times and timer ticks it prints come out the same on every run.
#include <algorithm>
#include <thread>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/console_session.h"

namespace desktop_console {

namespace {

// How long a command that waits for something by name waits for it, in the desktop's time.
constexpr std::chrono::milliseconds kNamedWaitTimeout{5000};
// The steps in which such a command polls on real time, or moves the manual clock.
constexpr std::chrono::milliseconds kRealTimePoll{5};
constexpr std::chrono::milliseconds kManualClockStep{10};

}  // namespace

void Session::stopClock(const std::string& rest) {
    if (rest != "manual") {
        printUsage("clock");
        return;
    }
    if (!manualClock_) {
        emu::control::useManualClock();
        manualClock_ = true;
        clockOrigin_ = GetTickCount();
    }
    output_.print("the desktop's clock stands still; \"wait\" moves it, and times count from here");
}

void Session::wait(const std::string& rest) {
    const auto milliseconds = number(rest, 0, kLongestWait);
    if (!milliseconds) {
        printUsage("wait");
        return;
    }
    if (manualClock_) {
        emu::control::advanceClock(std::chrono::milliseconds(*milliseconds));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(*milliseconds));
    }
    output_.print("waited " + rest + " ms");
}

bool Session::waitFor(const std::function<bool()>& condition) {
    return waitFor(condition, kNamedWaitTimeout);
}

bool Session::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (std::chrono::milliseconds(GetTickCount() - start) >= timeout || interruptRequested()) {
            return false;
        }
        if (manualClock_) {
            emu::control::advanceClock(kManualClockStep);
        } else {
            std::this_thread::sleep_for(kRealTimePoll);
        }
        observeRoad();
    }
    return true;
}

void Session::recordTimerTicks() {
    const HWND main = program_.mainWindow();
    if (main != nullptr && main != recordedMain_) {
        emu::control::recordMessages(main);
        recordedMain_ = main;
    }
}

std::size_t Session::timerTicks() const {
    if (recordedMain_ == nullptr) {
        return 0;
    }
    const auto messages = emu::control::recordedMessages(recordedMain_);
    return static_cast<std::size_t>(std::count_if(
        messages.begin(), messages.end(),
        [](const emu::control::RecordedMessage& m) { return m.message == WM_TIMER; }));
}

bool Session::timerTickEnded(std::size_t ticksBefore) const {
    const HWND main = program_.mainWindow();
    return main == nullptr || timerTicks() > ticksBefore ||
           emu::control::waitsForInput(GetWindowThreadProcessId(main, nullptr));
}

std::string Session::timeOf(DWORD tick) const {
    // Input from before "clock manual" lies before the origin.
    std::string text =
        "at " + std::to_string(static_cast<std::int32_t>(tick - clockOrigin_)) + " ms";
    std::size_t ticks = 0;
    DWORD lastTick = 0;
    if (recordedMain_ != nullptr) {
        for (const emu::control::RecordedMessage& message :
             emu::control::recordedMessages(recordedMain_)) {
            if (message.message == WM_TIMER && message.time <= tick) {
                ++ticks;
                lastTick = message.time;
            }
        }
    }
    if (ticks > 0) {
        text += " (timer tick " + std::to_string(ticks) + " + " + std::to_string(tick - lastTick) +
                " ms)";
    }
    return text;
}

}  // namespace desktop_console
