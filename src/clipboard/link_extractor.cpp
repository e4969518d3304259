#include "clipboard/link_extractor.h"

#include <cstring>

#include "resolver/share_resolver.h"

namespace lornette {

namespace {

// Closes the clipboard when the read is over, however it ends.
class OpenClipboardScope {
  public:
    OpenClipboardScope() : open_(OpenClipboard(nullptr) != FALSE) {}
    ~OpenClipboardScope() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    bool isOpen() const { return open_; }

  private:
    bool open_;
};

}  // namespace

std::string readClipboardText() {
    const OpenClipboardScope clipboard;
    if (!clipboard.isOpen()) {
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
