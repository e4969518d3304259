#include "platform/emu/kernel/process_heap.h"

#include <malloc.h>

namespace emu::detail {

void serveLargeBlocksAsWindowsDoes() {
    // A threshold set by hand also stops the allocator from raising it on its own.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
}

}  // namespace emu::detail
