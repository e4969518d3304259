// Global memory blocks: movable ones behind a handle with a lock count, fixed ones addressed
// directly. The blocks have their own lock, taken after the desktop's when both are needed.
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/emu/api/windows_api.h"
#include "platform/emu/kernel/global_memory_blocks.h"

namespace {

struct Block {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    bool movable = false;
    int locks = 0;
};

struct BlockTable {
    std::mutex mutex;
    std::unordered_map<HANDLE, Block> blocks;
    std::uintptr_t nextHandle = 0x7A000000;
};

// Never destroyed: threads that outlive static destruction may still free their blocks.
BlockTable& table() {
    static BlockTable* const blocks = new BlockTable;
    return *blocks;
}

HANDLE addBlock(BlockTable& blocks, Block block) {
    HANDLE handle = nullptr;
    if (block.movable) {
        blocks.nextHandle += 8;
        handle = reinterpret_cast<HANDLE>(blocks.nextHandle);
    } else {
        handle = block.bytes.get();
    }
    blocks.blocks.emplace(handle, std::move(block));
    return handle;
}

}  // namespace

namespace emu::detail {

HANDLE newGlobalBlock(const std::string& bytes) {
    BlockTable& blocks = table();
    std::lock_guard guard(blocks.mutex);
    Block block{std::make_unique<std::uint8_t[]>(bytes.size() + 1), bytes.size(), true, 0};
    std::memcpy(block.bytes.get(), bytes.data(), bytes.size());
    return addBlock(blocks, std::move(block));
}

bool globalBlockExists(HANDLE memory) {
    BlockTable& blocks = table();
    std::lock_guard guard(blocks.mutex);
    return blocks.blocks.contains(memory);
}

std::optional<std::string> globalBlockBytes(HANDLE memory) {
    BlockTable& blocks = table();
    std::lock_guard guard(blocks.mutex);
    const auto found = blocks.blocks.find(memory);
    if (found == blocks.blocks.end()) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(found->second.bytes.get()),
                       found->second.size);
}

void freeGlobalBlock(HANDLE memory) {
    BlockTable& blocks = table();
    std::lock_guard guard(blocks.mutex);
    blocks.blocks.erase(memory);
}

}  // namespace emu::detail

HGLOBAL GlobalAlloc(UINT flags, std::size_t size) {
    BlockTable& blocks = table();
    std::lock_guard guard(blocks.mutex);
    // A block of no bytes still has an address of its own; every block starts zeroed.
    Block block{std::make_unique<std::uint8_t[]>(size + 1), size, (flags & GMEM_MOVEABLE) != 0, 0};
    return addBlock(blocks, std::move(block));
}

LPVOID GlobalLock(HGLOBAL memory) {
    {
        BlockTable& blocks = table();
        std::lock_guard guard(blocks.mutex);
        const auto found = blocks.blocks.find(memory);
        if (found != blocks.blocks.end()) {
            if (found->second.movable) {
                ++found->second.locks;
            }
            return found->second.bytes.get();
        }
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// Nonzero while the block stays locked; zero with no error once it is unlocked.
BOOL GlobalUnlock(HGLOBAL memory) {
    DWORD error = ERROR_INVALID_HANDLE;
    {
        BlockTable& blocks = table();
        std::lock_guard guard(blocks.mutex);
        const auto found = blocks.blocks.find(memory);
        if (found != blocks.blocks.end()) {
            Block& block = found->second;
            const bool wasLocked = block.locks > 0;
            if (wasLocked && --block.locks > 0) {
                return TRUE;
            }
            error = wasLocked ? ERROR_SUCCESS : ERROR_NOT_LOCKED;
        }
    }
    SetLastError(error);
    return FALSE;
}

// None once freed; the handle itself when it was no block.
HGLOBAL GlobalFree(HGLOBAL memory) {
    {
        BlockTable& blocks = table();
        std::lock_guard guard(blocks.mutex);
        if (blocks.blocks.erase(memory) > 0) {
            return nullptr;
        }
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
}

std::size_t GlobalSize(HGLOBAL memory) {
    BlockTable& blocks = table();
    std::lock_guard guard(blocks.mutex);
    const auto found = blocks.blocks.find(memory);
    return found == blocks.blocks.end() ? 0 : found->second.size;
}
