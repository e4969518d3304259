// The WM_TIMER messages a thread is handling, which tell a timer's work pausing from other waits.
#pragma once

#include <memory>

#include "platform/emu/desktop/desktop.h"
#include "platform/emu/kernel/thread_records.h"

namespace emu::detail {

// Counts a WM_TIMER message as handled by the calling thread for the life of the scope.
class HandlingTimerMessage {
  public:
    explicit HandlingTimerMessage(bool timer) {
        if (timer) {
            Lock lock = lockDesktop();
            thread_ = Desktop::instance().currentThreadShared(lock);
            ++thread_->timerMessages;
        }
    }
    ~HandlingTimerMessage() {
        if (thread_) {
            Lock lock = lockDesktop();
            --thread_->timerMessages;
        }
    }
    HandlingTimerMessage(const HandlingTimerMessage&) = delete;
    HandlingTimerMessage& operator=(const HandlingTimerMessage&) = delete;

  private:
    std::shared_ptr<ThreadRecord> thread_;
};

}  // namespace emu::detail
