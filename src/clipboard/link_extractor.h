// The clipboard worker's routine: finds a share link in the clipboard's text and resolves it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32.h"
#include "resolver/share_link.h"
#include "text/regex_object.h"

namespace lornette {

// The cloud-drive service's domain, which begins every link pattern; set by the build.
extern const std::string_view shareDomain;

inline constexpr int linkPatternCount = 6;

// Link pattern `number`, 1 to linkPatternCount in the order they are tried: the share domain
// followed by the pattern's tail.
std::string linkPattern(int number);

struct FoundShareLink {
    int pattern = 0;  // 1 to 6, the pattern that accepted the text
    ShareLink link;
};

// Tries the six link patterns in order over `regex`, reading the text afresh for each, and takes
// the first one whose first match has a non-empty group 1.
std::optional<FoundShareLink> findShareLink(RegexObject& regex,
                                            const std::function<std::string()>& readText);

// The clipboard's plain text (code page 936); empty when it cannot be opened or holds no text.
std::string readClipboardText();

// The body of a clipboard worker thread: finds a share link on the clipboard and resolves it.
DWORD WINAPI LinkExtractor(LPVOID unused);

}  // namespace lornette
