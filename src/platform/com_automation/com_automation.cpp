#include "platform/com_automation/com_automation.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace lornette::platform::com {
namespace {

struct BstrFree {
    void operator()(wchar_t* text) const { SysFreeString(text); }
};
using OwnedBstr = std::unique_ptr<wchar_t, BstrFree>;

OwnedBstr ansiToBstr(const std::string& text) {
    if (text.empty()) {
        return OwnedBstr(SysAllocStringLen(L"", 0));
    }
    const int textLength = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, nullptr, 0);
    if (wideLength <= 0) {
        return nullptr;
    }
    OwnedBstr wide(SysAllocStringLen(nullptr, static_cast<UINT>(wideLength)));
    if (!wide || MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, wide.get(), wideLength) !=
                     wideLength) {
        return nullptr;
    }
    return wide;
}

std::string bstrToAnsi(BSTR wide) {
    const int wideLength = static_cast<int>(SysStringLen(wide));
    if (wideLength == 0) {
        return {};
    }
    const int textLength =
        WideCharToMultiByte(CP_ACP, 0, wide, wideLength, nullptr, 0, nullptr, nullptr);
    if (textLength <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(textLength), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, wideLength, text.data(), textLength, nullptr, nullptr);
    return text;
}

// Gives access to the bytes of a SAFEARRAY for as long as it lives.
class SafeArrayData {
  public:
    explicit SafeArrayData(SAFEARRAY* array) : array_(array) {
        if (SafeArrayAccessData(array_, &data_) < 0) {
            data_ = nullptr;
        }
    }
    SafeArrayData(const SafeArrayData&) = delete;
    SafeArrayData& operator=(const SafeArrayData&) = delete;
    ~SafeArrayData() {
        if (data_ != nullptr) {
            SafeArrayUnaccessData(array_);
        }
    }

    std::uint8_t* bytes() const { return static_cast<std::uint8_t*>(data_); }

  private:
    SAFEARRAY* array_;
    void* data_ = nullptr;
};

std::size_t byteCount(SAFEARRAY* array) {
    LONG lower = 0;
    LONG upper = -1;
    if (SafeArrayGetDim(array) != 1 || SafeArrayGetLBound(array, 1, &lower) < 0 ||
        SafeArrayGetUBound(array, 1, &upper) < 0 || upper < lower) {
        return 0;
    }
    return static_cast<std::size_t>(upper - lower) + 1;
}

constexpr VARTYPE byteArrayType = VT_ARRAY | VT_UI1;

// VariantChangeType only reads its source, though some SDKs declare it writable.
HRESULT changeType(Variant& converted, const Variant& source, VARTYPE type) {
    return VariantChangeType(converted.get(), const_cast<VARIANT*>(&source.value()), 0, type);
}

}  // namespace

Variant::Variant(Variant&& other) noexcept : value_(other.value_) {
    VariantInit(&other.value_);
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        VariantClear(&value_);
        value_ = other.value_;
        VariantInit(&other.value_);
    }
    return *this;
}

Variant Variant::fromBool(bool value) {
    Variant variant;
    variant.value_.vt = VT_BOOL;
    variant.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return variant;
}

Variant Variant::fromInt(std::int32_t value) {
    Variant variant;
    variant.value_.vt = VT_I4;
    variant.value_.lVal = value;
    return variant;
}

Variant Variant::fromWideText(std::wstring_view text) {
    Variant variant;
    variant.value_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (variant.value_.bstrVal != nullptr) {
        variant.value_.vt = VT_BSTR;
    }
    return variant;
}

std::optional<Variant> Variant::fromText(const std::string& ansiText) {
    OwnedBstr text = ansiToBstr(ansiText);
    if (!text) {
        return std::nullopt;
    }
    Variant variant;
    variant.value_.vt = VT_BSTR;
    variant.value_.bstrVal = text.release();
    return variant;
}

std::optional<Variant> Variant::fromBytes(const std::vector<std::uint8_t>& bytes) {
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (array == nullptr) {
        return std::nullopt;
    }
    Variant variant;
    variant.value_.vt = byteArrayType;
    variant.value_.parray = array;
    const SafeArrayData data(array);
    if (data.bytes() == nullptr) {
        return std::nullopt;
    }
    std::copy(bytes.begin(), bytes.end(), data.bytes());
    return variant;
}

std::string Variant::toText() const {
    return value_.vt == VT_BSTR ? bstrToAnsi(value_.bstrVal) : std::string();
}

std::vector<std::uint8_t> Variant::toBytes() const {
    if (value_.vt != byteArrayType || value_.parray == nullptr) {
        return {};
    }
    const std::size_t count = byteCount(value_.parray);
    const SafeArrayData data(value_.parray);
    if (count == 0 || data.bytes() == nullptr) {
        return {};
    }
    return std::vector<std::uint8_t>(data.bytes(), data.bytes() + count);
}

double Variant::toNumber() const {
    Variant number;
    if (changeType(number, *this, VT_R8) < 0) {
        return 0;
    }
    return number.value_.dblVal;
}

std::optional<std::wstring> Variant::wideText() const {
    if (value_.vt == VT_EMPTY || value_.vt == VT_NULL) {
        return std::nullopt;
    }
    Variant converted;
    if (FAILED(changeType(converted, *this, VT_BSTR))) {
        return std::nullopt;
    }
    const BSTR text = converted.value_.bstrVal;
    return std::wstring(text, SysStringLen(text));
}

std::optional<long> Variant::integer() const {
    Variant converted;
    if (FAILED(changeType(converted, *this, VT_I4))) {
        return std::nullopt;
    }
    return converted.value_.lVal;
}

Dispatch::Dispatch(Dispatch&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

Dispatch& Dispatch::operator=(Dispatch&& other) noexcept {
    if (this != &other) {
        reset();
        object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
}

void Dispatch::reset() {
    if (object_ != nullptr) {
        std::exchange(object_, nullptr)->Release();
    }
}

Dispatch Dispatch::create(const wchar_t* progId) {
    CLSID classId{};
    if (FAILED(CLSIDFromProgID(progId, &classId))) {
        return {};
    }
    void* object = nullptr;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object)) ||
        object == nullptr) {
        return {};
    }
    return Dispatch(static_cast<IDispatch*>(object));
}

Dispatch Dispatch::fromVariant(const Variant& value) {
    const VARIANT& variant = value.value();
    if (variant.vt != VT_DISPATCH || variant.pdispVal == nullptr) {
        return {};
    }
    variant.pdispVal->AddRef();
    return Dispatch(variant.pdispVal);
}

bool Dispatch::invoke(const wchar_t* name, WORD kind, std::span<Variant> arguments,
                      VARIANT* result) const {
    if (object_ == nullptr) {
        return false;
    }
    DISPID member = DISPID_UNKNOWN;
    std::wstring memberName(name);
    LPOLESTR names[] = {memberName.data()};
    if (FAILED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member))) {
        return false;
    }
    // Automation takes the arguments last first.
    std::vector<VARIANT> reversed;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        reversed.push_back(*argument->get());
    }
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{};
    parameters.rgvarg = reversed.data();
    parameters.cArgs = static_cast<UINT>(reversed.size());
    if (kind == DISPATCH_PROPERTYPUT) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }
    return SUCCEEDED(object_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                                     result, nullptr, nullptr));
}

bool Dispatch::putProperty(const wchar_t* name, Variant& value) const {
    return invoke(name, DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1), nullptr);
}

bool Dispatch::putIndexed(const wchar_t* name, Variant index, Variant value) const {
    Variant arguments[] = {std::move(index), std::move(value)};
    return invoke(name, DISPATCH_PROPERTYPUT, arguments, nullptr);
}

std::optional<Variant> Dispatch::get(const wchar_t* name, std::span<Variant> arguments) const {
    std::optional<Variant> result(std::in_place);
    if (!invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, arguments, result->get())) {
        return std::nullopt;
    }
    return result;
}

std::optional<Variant> Dispatch::call(const wchar_t* name, std::span<Variant> arguments) const {
    std::optional<Variant> result(std::in_place);
    if (!invoke(name, DISPATCH_METHOD, arguments, result->get())) {
        return std::nullopt;
    }
    return result;
}

}  // namespace lornette::platform::com
