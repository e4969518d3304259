// Global memory blocks of the emulated desktop, as the clipboard hands them around: movable
// blocks are reached through their handle and GlobalLock; fixed ones are their own address.
#pragma once

#include <cstddef>

#include "platform/emu/api/types.h"

using HGLOBAL = HANDLE;

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

#define ERROR_NOT_LOCKED 158L

// In kernel/global_memory.cpp.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);
