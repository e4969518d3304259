// COM initialisation of the emulated desktop. The two COM objects themselves are C++ interfaces
// with native backends (platform/script_regexp, platform/http_request_object); what remains here
// is the per-thread initialisation count that the program balances, the result codes and the task
// memory that shell calls hand out.
#pragma once

#include "platform/emu/api/types.h"

#define S_OK 0
#define S_FALSE 1
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))

// In shell/com.cpp.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

// Frees memory that a call handed out to its caller; nothing for a null pointer.
void CoTaskMemFree(LPVOID memory);
