// Sent messages: a window procedure called on its own thread, the sent messages waiting for a
// thread, work run on another thread, and messages registered by name, which programs send one
// another.
#include <algorithm>

#include "platform/emu/windows/messaging.h"

#include "platform/emu/clock/clock.h"
#include "platform/emu/kernel/threads.h"
#include "platform/emu/windows/window_manager.h"

using namespace emu::detail;

namespace emu::detail {

namespace {

// Releases the desktop for the life of the scope and takes it back afterwards, also when a
// program callback unwinds.
class Unlocked {
  public:
    explicit Unlocked(Lock& lock) : lock_(lock) { lock_.unlock(); }
    ~Unlocked() { lock_.lock(); }
    Unlocked(const Unlocked&) = delete;
    Unlocked& operator=(const Unlocked&) = delete;

  private:
    Lock& lock_;
};

// Marks a sent message answered when the receiver leaves it, whichever way it leaves.
class AnswerOnExit {
  public:
    explicit AnswerOnExit(std::shared_ptr<SentMessage> sent) : sent_(std::move(sent)) {}
    ~AnswerOnExit() {
        sent_->done = true;
        if (sent_->sender) {
            Desktop::instance().wake(*sent_->sender);
        }
    }
    AnswerOnExit(const AnswerOnExit&) = delete;
    AnswerOnExit& operator=(const AnswerOnExit&) = delete;

  private:
    std::shared_ptr<SentMessage> sent_;
};

}  // namespace

void recordMessage(Desktop& desktop, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                   bool posted) {
    const WindowRecord* record = desktop.windows.find(window);
    if (record != nullptr && record->recording) {
        desktop.windows.recordedMessages[window].push_back(
            {message, wParam, lParam, posted, tickCount(desktop)});
    }
}

LRESULT callProcedure(Lock& lock, WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    if (procedure == nullptr) {
        return 0;
    }
    recordMessage(Desktop::instance(), window, message, wParam, lParam, false);
    Unlocked unlocked(lock);
    return procedure(window, message, wParam, lParam);
}

void processInbox(Lock& lock, ThreadRecord& self) {
    Desktop& desktop = Desktop::instance();
    while (!self.inbox.empty()) {
        const std::shared_ptr<SentMessage> sent = self.inbox.front();
        self.inbox.pop_front();
        AnswerOnExit answering(sent);
        if (sent->sender && sent->sender->process->ended) {
            continue;  // what an ended process sent is not delivered
        }
        if (sent->action) {
            Unlocked unlocked(lock);
            sent->result = sent->action();
        } else if (const WindowRecord* record = desktop.windows.find(sent->window)) {
            sent->result = callProcedure(lock, record->procedure, sent->window, sent->message,
                                         sent->wParam, sent->lParam);
        }
    }
}

namespace {

// Hands the message to the thread that owns the window and waits for the answer, carrying out
// messages sent to the waiting thread meanwhile, as the real system does to avoid deadlocks.
LRESULT sendAcrossThreads(Lock& lock, ThreadRecord& self, ThreadRecord& target,
                          std::shared_ptr<SentMessage> sent) {
    Desktop& desktop = Desktop::instance();
    if (self.process->ended) {
        return 0;
    }
    sent->sender = self.shared_from_this();
    target.inbox.push_back(sent);
    target.newMessages |= QS_SENDMESSAGE;
    desktop.wake(target);
    while (!sent->done) {
        if (!self.inbox.empty()) {
            processInbox(lock, self);
            continue;
        }
        if (target.ended || target.process->ended) {
            break;
        }
        waitForChange(lock, self, std::nullopt);
    }
    return sent->result;
}

}  // namespace

LRESULT runOnThread(Lock& lock, const std::shared_ptr<ThreadRecord>& target,
                    std::function<LRESULT()> action) {
    ThreadRecord& self = Desktop::instance().currentThread(lock);
    if (target.get() == &self) {
        Unlocked unlocked(lock);
        return action();
    }
    auto sent = std::make_shared<SentMessage>();
    sent->action = std::move(action);
    return sendAcrossThreads(lock, self, *target, std::move(sent));
}

LRESULT runOnWindowThread(Lock& lock, HWND window, std::function<LRESULT()> action) {
    const WindowRecord* record = Desktop::instance().windows.find(window);
    if (record == nullptr) {
        return 0;
    }
    const std::shared_ptr<ThreadRecord> target = record->thread;
    return runOnThread(lock, target, std::move(action));
}

// Delivers a message as SendNotifyMessage does: at once when the window belongs to the calling
// thread, otherwise with the sent messages of the window's thread, without waiting for them.
void sendNotifyMessage(Lock& lock, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::instance();
    const WindowRecord* record = desktop.windows.find(window);
    if (record == nullptr) {
        return;
    }
    const std::shared_ptr<ThreadRecord> target = record->thread;
    if (target->ended || target->process->ended) {
        return;
    }
    if (target.get() == &desktop.currentThread(lock)) {
        callProcedure(lock, record->procedure, window, message, wParam, lParam);
        return;
    }
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    target->inbox.push_back(std::move(sent));
    target->newMessages |= QS_SENDMESSAGE;
    desktop.wake();
}

}  // namespace emu::detail

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam) {
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    ThreadRecord& self = desktop.currentThread(lock);
    const WindowRecord* record = findWindowOrFail(desktop, self, window);
    if (record == nullptr) {
        return 0;
    }
    if (record->thread.get() == &self) {
        return callProcedure(lock, record->procedure, window, message, wParam, lParam);
    }
    const std::shared_ptr<ThreadRecord> target = record->thread;
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    return sendAcrossThreads(lock, self, *target, std::move(sent));
}

void emu::control::runOnThreadOf(HWND window, const std::function<void()>& work) {
    Lock lock = lockDesktop();
    runOnWindowThread(lock, window, [&work]() -> LRESULT {
        work();
        return 0;
    });
}

UINT RegisterWindowMessageA(LPCSTR name) {
    Desktop& desktop = Desktop::instance();
    Lock lock = lockDesktop();
    if (name == nullptr || *name == '\0') {
        return 0;
    }
    constexpr UINT kFirstRegisteredMessage = 0xC000;
    const auto [entry, inserted] = desktop.windows.registeredMessages.try_emplace(
        lowerAscii(name),
        kFirstRegisteredMessage + static_cast<UINT>(desktop.windows.registeredMessages.size()));
    return entry->second;
}
