#include "clipboard/link_extractor.h"

#include <cstring>

#include "platform/handle_owners.h"
#include "resolver/share_resolver.h"

namespace lornette {

std::string readClipboardText() {
    const OpenClipboardOwner clipboard(OpenClipboard(nullptr) != FALSE);
    if (!clipboard) {
        return {};
    }
    const HANDLE data = GetClipboardData(CF_TEXT);
    if (data == nullptr) {
        return {};
    }
    const auto* text = static_cast<const char*>(GlobalLock(data));
    if (text == nullptr) {
        return {};
    }
    std::string copy(text, strnlen(text, GlobalSize(data)));
    GlobalUnlock(data);
    return copy;
}

DWORD WINAPI LinkExtractor(LPVOID) {
    RegexObject regex;
    if (const auto found = findShareLink(regex, readClipboardText)) {
        resolve(found->link);
    }
    return 0;
}

}  // namespace lornette
