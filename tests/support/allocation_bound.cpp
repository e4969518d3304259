#include "support/allocation_bound.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {

namespace {

std::atomic<std::size_t> processBound{0};
thread_local bool setsTheProcessBound = false;
thread_local std::size_t threadBound = 0;

bool refused(std::size_t size) {
    const std::size_t bound = processBound.load(std::memory_order_relaxed);
    return (bound != 0 && size >= bound && !setsTheProcessBound) ||
           (threadBound != 0 && size >= threadBound);
}

}  // namespace

AllocationBound::AllocationBound(std::size_t bytes) {
    setsTheProcessBound = true;
    processBound.store(bytes);
}

AllocationBound::~AllocationBound() {
    processBound.store(0);
    setsTheProcessBound = false;
}

void boundThisThreadsAllocations(std::size_t bytes) {
    threadBound = bytes;
}

}  // namespace test_support

namespace {

void* allocate(std::size_t size) {
    if (test_support::refused(size)) {
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* memory = std::malloc(size != 0 ? size : 1)) {
            return memory;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// Every form that takes no alignment, so that each block goes back the way it came (a sanitizer's
// runtime has forms of its own).
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
