// Whether the platform's regular-expression object can be created in the prefix: the scenario's
// road without VBScript holds Wine to having none.
#include <objbase.h>

#include "probe.h"

namespace probe {

ExitCode printScriptEngine(Arguments) {
    const HRESULT initialised = CoInitialize(nullptr);
    CLSID classId{};
    IUnknown* instance = nullptr;
    if (SUCCEEDED(CLSIDFromProgID(L"VBScript.RegExp", &classId))) {
        CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                         reinterpret_cast<void**>(&instance));
    }
    const bool created = instance != nullptr;
    if (created) {
        instance->Release();
    }
    if (SUCCEEDED(initialised)) {
        CoUninitialize();
    }
    printLine(created ? "script-engine VBScript.RegExp" : "script-engine none");
    return created ? kDone : kNotThere;
}

}  // namespace probe
