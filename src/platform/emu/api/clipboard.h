// The clipboard of the emulated desktop: one opener at a time, data by format in global memory,
// the sequence number and the clipboard-viewer chain.
#pragma once

#include "platform/emu/api/global_memory.h"
#include "platform/emu/api/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_UNICODETEXT 13

#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// In clipboard/clipboard.cpp: opening, the data by format and the sequence number.
BOOL OpenClipboard(HWND newOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE memory);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
DWORD GetClipboardSequenceNumber();

// In clipboard/clipboard_viewers.cpp: the clipboard-viewer chain.
HWND SetClipboardViewer(HWND newViewer);
HWND GetClipboardViewer();
BOOL ChangeClipboardChain(HWND removed, HWND newNext);
