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

bool wineScriptEngineAnswers() {
#ifdef _WIN32
    static const bool answers = [] {
        if (!runningUnderWine()) {
            return false;
        }
        const HRESULT initialised = CoInitialize(nullptr);
        CLSID classId{};
        IUnknown* instance = nullptr;
        if (SUCCEEDED(CLSIDFromProgID(L"VBScript.RegExp", &classId))) {
            CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&instance));
        }
        if (instance != nullptr) {
            instance->Release();
        }
        if (SUCCEEDED(initialised)) {
            CoUninitialize();
        }
        return instance != nullptr;
    }();
    return answers;
#else
    return false;
#endif
}

}  // namespace test_support
