#include "support/cp936.h"

#ifdef _WIN32
#include "platform/win32.h"
#else
#include "platform/emu/control.h"
#endif

namespace test_support {

#ifdef _WIN32
namespace {

// The text converted from one code page to another through UTF-16.
std::string recoded(std::string_view text, UINT from, UINT to) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    const int units = MultiByteToWideChar(from, 0, text.data(), size, wide.data(), size);
    std::string converted(static_cast<std::size_t>(units) * 4, '\0');
    const int bytes = WideCharToMultiByte(to, 0, wide.data(), units, converted.data(),
                                          static_cast<int>(converted.size()), nullptr, nullptr);
    converted.resize(static_cast<std::size_t>(bytes));
    return converted;
}

}  // namespace

std::string cp936(std::string_view utf8Text) {
    return recoded(utf8Text, CP_UTF8, 936);
}

std::string utf8(std::string_view cp936Text) {
    return recoded(cp936Text, 936, CP_UTF8);
}
#else
std::string cp936(std::string_view utf8Text) {
    return emu::control::ansiFromUtf8(utf8Text);
}

std::string utf8(std::string_view cp936Text) {
    return emu::control::utf8FromAnsi(cp936Text);
}
#endif

}  // namespace test_support
