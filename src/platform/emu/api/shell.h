// The shell side of the emulated desktop: the notification area, the special folders and the
// known folders.
#pragma once

#include <cstddef>

#include "platform/emu/api/types.h"

struct NOTIFYICONDATAA {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    CHAR szInfo[256];
    union {
        UINT uTimeout;
        UINT uVersion;
    };
    CHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    struct {
        DWORD Data1;
        WORD Data2;
        WORD Data3;
        BYTE Data4[8];
    } guidItem;
    HICON hBalloonIcon;
};
using PNOTIFYICONDATAA = NOTIFYICONDATAA*;

// The record's size up to and including dwInfoFlags, as the shell versions before Vista knew it.
#define NOTIFYICONDATAA_V2_SIZE (offsetof(NOTIFYICONDATAA, guidItem))

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#define NIF_INFO 0x00000010

// In shell/notification_area.cpp.
BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data);

// In shell/special_folders.cpp.
#define CSIDL_PERSONAL 0x0005
#define MAX_PATH 260
BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL create);

// In files/files.cpp.
BOOL PathFileExistsA(LPCSTR path);

// In shell/known_folders.cpp: known folders by their ids; the desktop knows the user's Downloads
// folder and local application data.
using KNOWNFOLDERID = GUID;
using REFKNOWNFOLDERID = const KNOWNFOLDERID&;
inline constexpr KNOWNFOLDERID FOLDERID_Downloads{
    0x374DE290, 0x123F, 0x4565, {0x91, 0x64, 0x39, 0xC4, 0x92, 0x5E, 0x46, 0x7B}};
inline constexpr KNOWNFOLDERID FOLDERID_LocalAppData{
    0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};
#define KF_FLAG_DEFAULT 0x00000000
// S_OK and the path, or an error and a null path; the caller frees the path with CoTaskMemFree
// either way. Only the current user's folders (no token) and the default flags are emulated.
HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD flags, HANDLE token, PWSTR* path);
