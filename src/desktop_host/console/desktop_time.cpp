#include "desktop_host/console/desktop_time.h"

#include <algorithm>
#include <array>
#include <map>
#include <thread>
#include <utility>

#include "desktop_host/console/console_arguments.h"
#include "desktop_host/console/desktop_console.h"
#include "platform/emu/control.h"

namespace desktop_console {

namespace {

// How long a command that waits for something by name waits for it, in the desktop's time.
constexpr std::chrono::milliseconds kNamedWaitTimeout{5000};
// The steps in which such a command polls on real time, or moves the manual clock.
constexpr std::chrono::milliseconds kRealTimePoll{5};
constexpr std::chrono::milliseconds kManualClockStep{10};

}  // namespace

DesktopTime::DesktopTime(ConsoleOutput& output, const Program& program,
                         std::function<void()> whileWaiting)
    : output_(output), program_(program), whileWaiting_(std::move(whileWaiting)) {}

Outcome DesktopTime::stopClock(const std::string& arguments) {
    if (arguments != "manual") {
        return Outcome::PrintUsage;
    }
    if (!manualClock_) {
        emu::control::useManualClock();
        manualClock_ = true;
        origin_ = GetTickCount();
    }
    output_.print("the desktop's clock stands still; \"wait\" moves it, and times count from here");
    return Outcome::Done;
}

Outcome DesktopTime::wait(const std::string& arguments) {
    const auto milliseconds = numberWithin(arguments, 0, kLongestWait);
    if (!milliseconds) {
        return Outcome::PrintUsage;
    }
    if (manualClock_) {
        emu::control::advanceClock(std::chrono::milliseconds(*milliseconds));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(*milliseconds));
    }
    output_.print("waited " + arguments + " ms");
    return Outcome::Done;
}

bool DesktopTime::awaitRest(std::chrono::milliseconds timeout) {
    if (emu::control::waitUntilIdle(timeout, emu::control::TimerPauses::Resting)) {
        return true;
    }
    reportActivity(timeout);
    return false;
}

void DesktopTime::reportActivity(std::chrono::milliseconds waited) {
    // Per program: threads running, waiting for their time, and pausing in a timer's work.
    std::map<std::string, std::array<int, 3>> threads;
    for (const emu::control::ActiveThread& thread : emu::control::activeThreads()) {
        auto& counts = threads[thread.imagePath.substr(thread.imagePath.find_last_of('\\') + 1)];
        ++counts[!thread.waitingForTime ? 0 : thread.handlingTimerMessage ? 2 : 1];
    }
    std::string line;
    for (const auto& [image, counts] : threads) {
        line += (line.empty() ? "" : "; ") + emu::control::utf8FromAnsi(image) + ": " +
                std::to_string(counts[0]) + " running, " + std::to_string(counts[1]) +
                " waiting for their time, " + std::to_string(counts[2]) +
                " pausing in a timer's work";
    }
    output_.print("gave up waiting for the desktop to come to rest after " +
                  std::to_string(waited.count() / 1000) +
                  " s; threads at work: " + (line.empty() ? "none any more" : line));
}

bool DesktopTime::waitFor(const std::function<bool()>& condition) {
    return waitFor(condition, kNamedWaitTimeout);
}

bool DesktopTime::waitFor(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout) {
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
        whileWaiting_();
    }
    return true;
}

void DesktopTime::recordTimerTicks() {
    const HWND main = program_.mainWindow();
    if (main != nullptr && main != recordedMain_) {
        emu::control::recordMessages(main);
        recordedMain_ = main;
    }
}

std::size_t DesktopTime::timerTicks() const {
    if (recordedMain_ == nullptr) {
        return 0;
    }
    const auto messages = emu::control::recordedMessages(recordedMain_);
    return static_cast<std::size_t>(std::count_if(
        messages.begin(), messages.end(),
        [](const emu::control::RecordedMessage& m) { return m.message == WM_TIMER; }));
}

bool DesktopTime::timerTickEnded(std::size_t ticksBefore) const {
    const HWND main = program_.mainWindow();
    return main == nullptr || timerTicks() > ticksBefore ||
           emu::control::waitsForInput(GetWindowThreadProcessId(main, nullptr));
}

std::int32_t DesktopTime::sinceOrigin(DWORD tick) const {
    return static_cast<std::int32_t>(tick - origin_);
}

std::string DesktopTime::timeOf(DWORD tick) const {
    std::string text = "at " + std::to_string(sinceOrigin(tick)) + " ms";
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
