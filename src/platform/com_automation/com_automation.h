// Late-bound COM automation for the two COM objects the program drives ("VBScript.RegExp" and
// "WinHttp.WinHttpRequest.5.1"): an owned IDispatch reference driven by member name, and an
// owner for the VARIANTs that cross to it. Windows only.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lornette::platform::com {

// A VARIANT that clears what it holds when it goes.
class Variant {
  public:
    Variant() { VariantInit(&value_); }
    ~Variant() { VariantClear(&value_); }
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    static Variant fromBool(bool value);
    static Variant fromInt(std::int32_t value);
    // Empty when no memory is left.
    static Variant fromWideText(std::wstring_view text);
    // From a text in the ANSI code page; none when it cannot be converted or no memory is left.
    static std::optional<Variant> fromText(const std::string& ansiText);
    static std::optional<Variant> fromBytes(const std::vector<std::uint8_t>& bytes);

    bool empty() const { return value_.vt == VT_EMPTY; }
    VARIANT* get() { return &value_; }
    const VARIANT& value() const { return value_; }

    // The text of a BSTR in the ANSI code page, the bytes of a byte array, or a number converted
    // from whatever is held; empty values when the VARIANT holds something else.
    std::string toText() const;
    std::vector<std::uint8_t> toBytes() const;
    double toNumber() const;

    // The text held, converted to a string where it holds something else; none when it is empty
    // or cannot be converted.
    std::optional<std::wstring> wideText() const;
    // The integer held, converted where needed.
    std::optional<long> integer() const;

  private:
    VARIANT value_;
};

// An owned IDispatch reference.
class Dispatch {
  public:
    Dispatch() = default;
    explicit Dispatch(IDispatch* adopted) : object_(adopted) {}
    ~Dispatch() { reset(); }
    Dispatch(Dispatch&& other) noexcept;
    Dispatch& operator=(Dispatch&& other) noexcept;
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    // A new instance of the class registered under the ProgID; empty when it cannot be made.
    static Dispatch create(const wchar_t* progId);

    // The object a VARIANT holds, with a reference of its own; empty for any other value.
    static Dispatch fromVariant(const Variant& value);

    explicit operator bool() const { return object_ != nullptr; }

    // Each reports whether the member call succeeded; arguments are in their written order.
    bool putProperty(const wchar_t* name, Variant& value) const;
    bool putIndexed(const wchar_t* name, Variant index, Variant value) const;

    // Reads a property or calls a method; none when the call fails.
    std::optional<Variant> get(const wchar_t* name, std::span<Variant> arguments = {}) const;
    std::optional<Variant> call(const wchar_t* name, std::span<Variant> arguments) const;

  private:
    void reset();
    bool invoke(const wchar_t* name, WORD kind, std::span<Variant> arguments,
                VARIANT* result) const;

    IDispatch* object_ = nullptr;
};

}  // namespace lornette::platform::com
