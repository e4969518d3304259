#include "platform/emu/kernel/host_thread.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>

namespace emu::detail {

namespace {

using Body = std::function<void()>;

void* runBody(void* body) noexcept {
    const std::unique_ptr<Body> owned(static_cast<Body*>(body));
    (*owned)();
    return nullptr;
}

class ThreadAttributes {
  public:
    explicit ThreadAttributes(std::size_t stackBytes) {
        pthread_attr_init(&attributes_);
        if (stackBytes != 0) {
            pthread_attr_setstacksize(&attributes_,
                                      std::max<std::size_t>(stackBytes, PTHREAD_STACK_MIN));
        }
    }
    ThreadAttributes(const ThreadAttributes&) = delete;
    ThreadAttributes& operator=(const ThreadAttributes&) = delete;
    ~ThreadAttributes() { pthread_attr_destroy(&attributes_); }

    const pthread_attr_t* get() const { return &attributes_; }

  private:
    pthread_attr_t attributes_{};
};

}  // namespace

HostThread::HostThread(std::size_t stackBytes, std::function<void()> body) {
    auto owned = std::make_unique<Body>(std::move(body));
    const ThreadAttributes attributes(stackBytes);
    if (const int error = pthread_create(&handle_, attributes.get(), runBody, owned.get());
        error != 0) {
        throw std::system_error(error, std::generic_category(), "pthread_create");
    }
    owned.release();
    joinable_ = true;
}

HostThread::HostThread(HostThread&& other) noexcept
    : handle_(other.handle_), joinable_(std::exchange(other.joinable_, false)) {}

HostThread& HostThread::operator=(HostThread&& other) noexcept {
    if (joinable_) {
        std::terminate();
    }
    handle_ = other.handle_;
    joinable_ = std::exchange(other.joinable_, false);
    return *this;
}

HostThread::~HostThread() {
    if (joinable_) {
        std::terminate();
    }
}

bool HostThread::isCallingThread() const {
    return joinable_ && pthread_equal(handle_, pthread_self()) != 0;
}

void HostThread::join() {
    if (std::exchange(joinable_, false)) {
        pthread_join(handle_, nullptr);
    }
}

void HostThread::detach() {
    if (std::exchange(joinable_, false)) {
        pthread_detach(handle_);
    }
}

}  // namespace emu::detail
