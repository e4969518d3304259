#include "platform/emu/api/codepage.h"

#include "platform/emu/codepage/codepage_icu.h"
#include "platform/emu/codepage/codepage_tables.h"
#include "platform/emu/control.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace emu::codepage {
namespace {

// Windows answers a character a double-byte code page lacks with its default character, once
// per UTF-16 unit, so a surrogate pair becomes two of them.
void substituteDefaultCharacter(const void*, UConverterFromUnicodeArgs* args, const UChar*,
                                int32_t length, UChar32, UConverterCallbackReason reason,
                                UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    *status = U_ZERO_ERROR;
    // ICU hands over at most one character, two units, at a time.
    constexpr char defaults[] = "????";
    ucnv_cbFromUWriteBytes(args, defaults, std::min<int32_t>(length, 4), 0, status);
}

}  // namespace

Converter openConverter(const char* name, bool substitutePerUnit) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) {
        return nullptr;
    }
    // Windows converts with its best-fit mappings unless told otherwise.
    ucnv_setFallback(converter.get(), true);
    if (substitutePerUnit) {
        ucnv_setFromUCallBack(converter.get(), substituteDefaultCharacter, nullptr, nullptr,
                              nullptr, &status);
    }
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

}  // namespace emu::codepage

namespace {

using emu::codepage::Converter;

constexpr UINT ansiCodePage = 936;

UINT resolved(UINT codePage) {
    return codePage == CP_ACP ? ansiCodePage : codePage;
}

// The thread's ICU converter for a code page the desktop knows. Every whole-text conversion
// resets the converter it uses.
UConverter* converterFor(UINT codePage) {
    thread_local const Converter cp936 =
        emu::codepage::openConverter(emu::codepage::cp936ConverterName, true);
    thread_local const Converter utf8 =
        emu::codepage::openConverter(emu::codepage::utf8ConverterName, false);
    switch (resolved(codePage)) {
        case ansiCodePage:
            return cp936.get();
        case CP_UTF8:
            return utf8.get();
        default:
            return nullptr;
    }
}

// Hands the converted units to the caller the way Windows does: the count when the caller asks
// for the size, the units when they fit, nothing (0) when they do not.
template <typename Unit>
int deliver(const Unit* converted, std::size_t count, Unit* destination, int capacity) {
    if (capacity == 0) {
        return static_cast<int>(count);
    }
    if (count > static_cast<std::size_t>(capacity)) {
        return 0;
    }
    std::memcpy(destination, converted, count * sizeof(Unit));
    return static_cast<int>(count);
}

int icuToWide(UConverter* converter, const char* text, int32_t length, LPWSTR wide,
              int wideLength) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = ucnv_toUChars(converter, nullptr, 0, text, length, &status);
    std::vector<WCHAR> converted(static_cast<std::size_t>(needed));
    status = U_ZERO_ERROR;
    ucnv_toUChars(converter, converted.data(), needed, text, length, &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        return 0;
    }
    return deliver(converted.data(), converted.size(), wide, wideLength);
}

int icuFromWide(UConverter* converter, const WCHAR* wide, int32_t length, LPSTR text,
                int textLength) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t needed = ucnv_fromUChars(converter, nullptr, 0, wide, length, &status);
    std::vector<char> converted(static_cast<std::size_t>(needed));
    status = U_ZERO_ERROR;
    ucnv_fromUChars(converter, converted.data(), needed, wide, length, &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        return 0;
    }
    return deliver(converted.data(), converted.size(), text, textLength);
}

// The tables' conversions, straight into the caller's buffer when it has room for the longest
// result, else through a buffer of their own.
int tableToWide(UINT codePage, std::string_view text, LPWSTR wide, int wideLength) {
    if (static_cast<std::size_t>(wideLength) >= text.size()) {
        if (codePage == ansiCodePage) {
            return static_cast<int>(emu::codepage::cp936ToUtf16(text, wide));
        }
        if (const auto units = emu::codepage::wellFormedUtf8ToUtf16(text, wide)) {
            return static_cast<int>(*units);
        }
        return -1;
    }
    if (codePage == ansiCodePage && wideLength == 0) {
        return static_cast<int>(emu::codepage::utf16Length(text));
    }
    std::vector<WCHAR> converted(text.size());
    const int units = tableToWide(codePage, text, converted.data(), static_cast<int>(text.size()));
    return units < 0 ? units
                     : deliver(converted.data(), static_cast<std::size_t>(units), wide, wideLength);
}

int tableFromWide(std::u16string_view wide, LPSTR text, int textLength) {
    if (static_cast<std::size_t>(textLength) >= 2 * wide.size()) {
        return static_cast<int>(emu::codepage::utf16ToCp936(wide, text));
    }
    if (textLength == 0) {
        return static_cast<int>(emu::codepage::cp936Length(wide));
    }
    std::vector<char> converted(2 * wide.size());
    const std::size_t bytes = emu::codepage::utf16ToCp936(wide, converted.data());
    return deliver(converted.data(), bytes, text, textLength);
}

}  // namespace

UINT GetACP() {
    return ansiCodePage;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int textLength, LPWSTR wide,
                        int wideLength) {
    if (flags != 0 || text == nullptr || textLength == 0 || textLength < -1 || wideLength < 0 ||
        (wideLength > 0 && wide == nullptr)) {
        return 0;
    }
    UConverter* converter = converterFor(codePage);
    if (converter == nullptr) {
        return 0;
    }
    const int32_t length = textLength == -1 ? static_cast<int32_t>(std::strlen(text)) + 1
                                            : static_cast<int32_t>(textLength);
    if (emu::codepage::tablesAvailable()) {
        const int units =
            tableToWide(resolved(codePage), std::string_view(text, length), wide, wideLength);
        if (units >= 0) {
            return units;
        }
    }
    return icuToWide(converter, text, length, wide, wideLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR text,
                        int textLength, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    if (flags != 0 || wide == nullptr || wideLength == 0 || wideLength < -1 || textLength < 0 ||
        (textLength > 0 && text == nullptr) || defaultChar != nullptr ||
        usedDefaultChar != nullptr) {
        return 0;
    }
    UConverter* converter = converterFor(codePage);
    if (converter == nullptr) {
        return 0;
    }
    const int32_t length = wideLength == -1 ? u_strlen(wide) + 1 : static_cast<int32_t>(wideLength);
    if (resolved(codePage) == ansiCodePage && emu::codepage::tablesAvailable()) {
        return tableFromWide(std::u16string_view(wide, length), text, textLength);
    }
    return icuFromWide(converter, wide, length, text, textLength);
}

namespace emu::control {

namespace {

std::string convert(const char* to, const char* from, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    std::vector<char> out(text.size() * 4 + 4);
    const int32_t written = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()),
                                         text.data(), static_cast<int32_t>(text.size()), &status);
    return U_FAILURE(status) ? std::string()
                             : std::string(out.data(), static_cast<std::size_t>(written));
}

}  // namespace

std::string utf8FromAnsi(std::string_view ansi) {
    return convert("UTF-8", "windows-936-2000", ansi);
}

std::string ansiFromUtf8(std::string_view utf8) {
    return convert("windows-936-2000", "UTF-8", utf8);
}

}  // namespace emu::control
