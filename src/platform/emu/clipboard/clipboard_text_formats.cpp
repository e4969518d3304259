#include "platform/emu/clipboard/clipboard_text_formats.h"

#include <cstring>
#include <string>

#include "platform/emu/api/clipboard.h"
#include "platform/emu/api/codepage.h"
#include "platform/emu/kernel/global_memory_blocks.h"

namespace emu::detail {
namespace {

UINT otherTextFormat(UINT format) {
    return format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
}

// The bytes of a wide text, its terminator included.
std::string wideBlockBytes(const std::basic_string<WCHAR>& wide) {
    std::string bytes((wide.size() + 1) * sizeof(WCHAR), '\0');
    std::memcpy(bytes.data(), wide.data(), wide.size() * sizeof(WCHAR));
    return bytes;
}

std::string unicodeFromAnsi(const std::string& block) {
    const std::string text(block.c_str());
    std::basic_string<WCHAR> wide(text.size(), WCHAR{});
    const int units =
        text.empty() ? 0
                     : MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(units));
    return wideBlockBytes(wide);
}

std::string ansiFromUnicode(const std::string& block) {
    std::basic_string<WCHAR> wide(block.size() / sizeof(WCHAR), WCHAR{});
    std::memcpy(wide.data(), block.data(), wide.size() * sizeof(WCHAR));
    wide.resize(std::char_traits<WCHAR>::length(wide.c_str()));
    std::string text(wide.size() * 2, '\0');
    const int bytes =
        wide.empty()
            ? 0
            : WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                  text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(static_cast<std::size_t>(bytes));
    return text + '\0';
}

}  // namespace

bool isTextFormat(UINT format) {
    return format == CF_TEXT || format == CF_UNICODETEXT;
}

bool textFormatAvailable(const std::map<UINT, HANDLE>& data, UINT format) {
    return data.contains(format) ||
           (isTextFormat(format) && data.contains(otherTextFormat(format)));
}

HANDLE synthesizeTextBlock(const std::map<UINT, HANDLE>& data, UINT format) {
    if (!isTextFormat(format)) {
        return nullptr;
    }
    const auto source = data.find(otherTextFormat(format));
    if (source == data.end()) {
        return nullptr;
    }
    const std::optional<std::string> bytes = globalBlockBytes(source->second);
    if (!bytes) {
        return nullptr;
    }
    return newGlobalBlock(format == CF_UNICODETEXT ? unicodeFromAnsi(*bytes)
                                                   : ansiFromUnicode(*bytes));
}

}  // namespace emu::detail
