// Waits on kernel objects and timed sleeps.
#include "platform/emu/kernel/waits.h"

#include <algorithm>
#include <vector>

#include "platform/emu/kernel/threads.h"

using namespace emu::detail;

namespace {

std::optional<TimePoint> deadlineAfter(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        return std::nullopt;
    }
    return Desktop::instance().now() + std::chrono::milliseconds(milliseconds);
}

// Registers the calling thread as a waiter on the objects for the life of the wait.
class WaitingOn {
  public:
    WaitingOn(ThreadRecord& self, const std::vector<std::shared_ptr<KernelObject>>& objects)
        : self_(self), objects_(objects) {
        for (const auto& object : objects_) {
            object->waiters.push_back(&self_);
        }
    }
    ~WaitingOn() {
        for (const auto& object : objects_) {
            std::erase(object->waiters, &self_);
        }
    }
    WaitingOn(const WaitingOn&) = delete;
    WaitingOn& operator=(const WaitingOn&) = delete;

  private:
    ThreadRecord& self_;
    const std::vector<std::shared_ptr<KernelObject>>& objects_;
};

std::optional<TimePoint> earlier(std::optional<TimePoint> a, std::optional<TimePoint> b) {
    if (!a) {
        return b;
    }
    if (!b) {
        return a;
    }
    return std::min(*a, *b);
}

}  // namespace

namespace emu::detail {

DWORD waitForObjects(DWORD count, const HANDLE* handles, DWORD milliseconds,
                     const WaitForMessages* messages) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    std::vector<std::shared_ptr<KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = findHandle(*self.process, handles[i]);
        if (!object) {
            self.lastError = ERROR_INVALID_HANDLE;
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    const auto deadline = deadlineAfter(milliseconds);
    const WaitingOn waiting(self, objects);
    for (;;) {
        const TimePoint now = desktop.now();
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->signalled(now)) {
                objects[i]->acquire();
                return WAIT_OBJECT_0 + i;
            }
        }
        if (messages != nullptr && messages->arrived(self, now)) {
            return WAIT_OBJECT_0 + count;
        }
        if (deadline && now >= *deadline) {
            return WAIT_TIMEOUT;
        }
        std::optional<TimePoint> wake = deadline;
        bool objectsWillWake = false;
        for (const auto& object : objects) {
            objectsWillWake = objectsWillWake || object->wakeTime().has_value();
            wake = earlier(wake, object->wakeTime());
        }
        if (messages != nullptr) {
            wake = earlier(wake, messages->nextDue(self, now));
        }
        const bool forInput = messages != nullptr && !objectsWillWake && !deadline;
        waitForChange(lock, self, wake, forInput ? WaitKind::ForInput : WaitKind::Busy);
    }
}

}  // namespace emu::detail

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return waitForObjects(1, &handle, milliseconds, nullptr);
}

void Sleep(DWORD milliseconds) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const auto deadline = deadlineAfter(milliseconds);
    while (!deadline || desktop.now() < *deadline) {
        waitForChange(lock, self, deadline);
    }
}
