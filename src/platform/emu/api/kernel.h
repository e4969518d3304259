// Kernel side of the emulated desktop: handles, threads, processes, time and waits.
#pragma once

#include "platform/emu/api/types.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L

#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000u

#define EVENT_ALL_ACCESS 0x1F0003u
#define SYNCHRONIZE 0x00100000u

using LPTHREAD_START_ROUTINE = DWORD(WINAPI*)(LPVOID parameter);
using PTIMERAPCROUTINE = void(CALLBACK*)(LPVOID argument, DWORD timerLow, DWORD timerHigh);

// In kernel/kernel_objects.cpp: the last error, handles, threads, processes and kernel objects.
DWORD GetLastError();
void SetLastError(DWORD error);

BOOL CloseHandle(HANDLE handle);

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, std::size_t stackSize,
                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD creationFlags,
                    LPDWORD threadId);
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
// Ends the calling thread's process with the exit code. Unlike Windows, which ends the process's
// other threads where they stand and returns to no frame of the calling one, the emulated desktop
// lets each of its threads leave its frames by unwinding: the calling thread at once, the others
// at their next call into the desktop. So the destructors of their locals run, which on Windows
// never run. That is because every emulated process lives in the one host process: a host thread
// cannot be stopped from outside without keeping the locks it holds and leaking what its frames
// own. A `catch (...)` in program code catches the unwinding too; the thread's next call into the
// desktop starts it again.
[[noreturn]] void ExitProcess(UINT exitCode);

HANDLE CreateWaitableTimerA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, LPCSTR name);
BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period,
                      PTIMERAPCROUTINE completionRoutine, LPVOID completionArgument, BOOL resume);

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                    LPCSTR name);
HANDLE OpenEventA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// In clock/clock.cpp.
DWORD GetTickCount();

// In kernel/waits.cpp.
void Sleep(DWORD milliseconds);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
