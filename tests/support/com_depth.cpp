#include "support/com_depth.h"

#include "platform/win32.h"

#ifndef _WIN32
#include "platform/emu/control.h"
#endif

namespace test_support {

int comInitialisationDepth() {
#ifdef _WIN32
    // An initialisation that finds COM already initialised on the thread says so with S_FALSE.
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(result)) {
        CoUninitialize();
    }
    return result == S_FALSE ? 1 : 0;
#else
    return emu::control::comInitialisationDepth();
#endif
}

}  // namespace test_support
