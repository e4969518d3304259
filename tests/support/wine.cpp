#include "support/wine.h"

#include "platform/win32.h"

namespace test_support {

bool runningUnderWine() {
#ifdef _WIN32
    // Wine's ntdll exports its version; Windows' ntdll has no such export.
    static const bool underWine = [] {
        const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return underWine;
#else
    return false;
#endif
}

}  // namespace test_support
