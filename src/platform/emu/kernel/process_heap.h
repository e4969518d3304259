// The process heap as Windows keeps it for large blocks.
#pragma once

namespace emu::detail {

// Windows' heap serves a block past about 512 KiB (a 32-bit process) with its own virtual
// allocation and frees it straight back to the system. The C library's allocator would keep
// freed large blocks for reuse and raise its threshold as they are freed, so a program that
// handles a few big texts one after another would seem to hold them all; this makes it serve
// and free large blocks as Windows does.
void serveLargeBlocksAsWindowsDoes();

inline constexpr unsigned long kLargestHeapBlock = 512 * 1024;

}  // namespace emu::detail
