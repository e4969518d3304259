// Process creation on the emulated desktop: programs registered through the control API run as
// processes of the desktop, other executable files under the drive root as real host programs.
#pragma once

#include "platform/emu/api/types.h"

#define STILL_ACTIVE 259
#define STARTF_USESHOWWINDOW 0x00000001

#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_BAD_EXE_FORMAT 193L

struct STARTUPINFOA {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    BYTE* lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using LPSTARTUPINFOA = STARTUPINFOA*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// In processes/process_creation.cpp.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine,
                    LPSECURITY_ATTRIBUTES processAttributes, LPSECURITY_ATTRIBUTES threadAttributes,
                    BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                    LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION processInformation);
LPSTR GetCommandLineA();
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// The process's threads leave their frames as at ExitProcess (kernel.h), each at its next call into
// the desktop.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds);
