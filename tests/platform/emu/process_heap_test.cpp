// The process heap: Windows serves a block past about 512 KiB (a 32-bit process) with its own
// virtual allocation, and freeing the block gives its pages back to the system at once, however
// large the blocks freed before it were.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "support/emulated_desktop.h"
#include "support/sanitizers.h"

namespace {

using test_support::EmulatedDesktopTest;

// Whether any page wholly inside [start, start + bytes) is still mapped.
bool anyWholePageMapped(std::uintptr_t start, std::size_t bytes) {
    const auto pageBytes = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = (start + pageBytes - 1) / pageBytes;
    const auto to = (start + bytes) / pageBytes;
    for (auto page = from; page < to; ++page) {
        unsigned char resident = 0;
        if (mincore(reinterpret_cast<void*>(page * pageBytes), pageBytes, &resident) == 0 ||
            errno != ENOMEM) {
            return true;
        }
    }
    return false;
}

// Allocates and fills a block, frees it, and tells whether its pages went back to the system.
bool freedBlockGoesBack(std::size_t bytes) {
    auto block = std::make_unique<char[]>(bytes);
    std::memset(block.get(), 1, bytes);
    const auto start = reinterpret_cast<std::uintptr_t>(block.get());
    block.reset();
    return !anyWholePageMapped(start, bytes);
}

TEST_F(EmulatedDesktopTest, AFreedLargeBlockGoesBackToTheSystemAfterLargerOnes) {
#if defined(LORNETTE_ADDRESS_SANITIZER) || defined(LORNETTE_THREAD_SANITIZER)
    GTEST_SKIP() << "the sanitizers bring their own allocator";
#endif
    // Freeing big blocks first is what would teach the C library's allocator to keep the next.
    for (const std::size_t bytes : {std::size_t{32} << 20, std::size_t{4} << 20,
                                    std::size_t{1} << 20, std::size_t{600} << 10}) {
        EXPECT_TRUE(freedBlockGoesBack(bytes)) << bytes << " bytes";
    }
}

}  // namespace
