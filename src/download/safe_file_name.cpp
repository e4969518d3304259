#include "download/safe_file_name.h"

#include <algorithm>
#include <array>

#include "common/ascii_case.h"
#include "common/cp936_bytes.h"
#include "text/code_page.h"

namespace lornette {

namespace {

constexpr std::string_view kBecomeUnderscore = "\\/:*?<>|";

// Device names, whatever follows them after a dot ("NUL.txt" and "NUL.tar.gz" are NUL).
constexpr std::array<std::string_view, 27> kDeviceNames{
    "con",  "prn",  "aux",  "nul",  "com0", "com1", "com2",   "com3",    "com4",
    "com5", "com6", "com7", "com8", "com9", "lpt0", "lpt1",   "lpt2",    "lpt3",
    "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9", "conin$", "conout$", "clock$"};
// Files the shell reads to show a folder, whole names.
constexpr std::array<std::string_view, 2> kShellFolderFiles{"desktop.ini", "thumbs.db"};
// Extensions the shell follows or loads by: shortcuts, DLL redirection, class ids.
constexpr std::array<std::string_view, 4> kShellExtensions{"lnk", "local", "url", "scf"};

bool isSecondByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x40 && value <= 0xFE && value != 0x7F;
}

// The bytes of the character at `at`: 2 for a lead byte with its second byte, else 1.
std::size_t characterBytes(std::string_view text, std::size_t at) {
    return cp936::isWindowsLeadByte(text[at]) && at + 1 < text.size() && isSecondByte(text[at + 1])
               ? 2
               : 1;
}

bool isDropped(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F || byte == '"' || cp936::isWindowsLeadByte(byte);
}

std::string plainCharacters(std::string_view name) {
    std::string plain;
    plain.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t bytes = characterBytes(name, at);
        const char byte = name[at];
        if (bytes == 2) {
            plain.append(name.substr(at, 2));
        } else if (kBecomeUnderscore.find(byte) != std::string_view::npos) {
            plain += '_';
        } else if (!isDropped(byte)) {
            plain += byte;
        }
        at += bytes;
    }
    return plain;
}

// No second byte is a dot or a space, so the last bytes are characters of their own.
void dropTrailingDotsAndSpaces(std::string& name) {
    const std::size_t last = name.find_last_not_of(". ");
    name.erase(last == std::string::npos ? 0 : last + 1);
}

// From the last dot on; empty when there is none. No second byte is a dot.
std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool isShellExtension(std::string_view extension) {
    if (extension.size() < 2) {
        return false;
    }
    const std::string_view after = extension.substr(1);
    const bool classId = after.size() >= 2 && after.front() == '{' && after.back() == '}';
    return classId || std::any_of(kShellExtensions.begin(), kShellExtensions.end(),
                                  [&](std::string_view shell) {
                                      return ascii::equalFoldingEveryByte(after, shell);
                                  });
}

template <std::size_t Count>
bool isOneOf(std::string_view text, const std::array<std::string_view, Count>& names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
        return ascii::equalFoldingEveryByte(text, name);
    });
}

// Windows reads a device name up to the first dot, spaces before the dot left out.
bool isReservedName(std::string_view name) {
    std::string_view base = name.substr(0, name.find('.'));
    base = base.substr(0, base.find_last_not_of(' ') + 1);
    return isOneOf(base, kDeviceNames) || isOneOf(name, kShellFolderFiles);
}

// UTF-16 units as the conversion from code page 936 gives them.
std::size_t utf16Units(std::string_view text) {
    return toWideText(std::string(text), codePage936).size();
}

// The characters of `text` from its start that take at most `units` UTF-16 units.
std::string_view firstUnits(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    for (std::size_t taken = 0; at < text.size();) {
        const std::size_t bytes = characterBytes(text, at);
        taken += utf16Units(text.substr(at, bytes));
        if (taken > units) {
            break;
        }
        at += bytes;
    }
    return text.substr(0, at);
}

// Rules 2 to 6 on a name of plain characters. A name cut at its end may end in a dot or a
// space, or in a shell extension, so the rules run again on it; it is no longer than the limit
// then, and what they add makes a second cut keep the extension, so that ends it.
std::string finished(std::string name) {
    dropTrailingDotsAndSpaces(name);
    if (name.empty()) {
        return kDefaultFileName;
    }
    if (isShellExtension(extensionOf(name))) {
        name += kHarmlessExtension;
    }
    if (isReservedName(name)) {
        name = "_" + name;
    }
    if (utf16Units(name) <= kLongestFileNameUnits) {
        return name;
    }
    const std::string_view extension = extensionOf(name);
    const std::size_t extensionUnits = utf16Units(extension);
    if (!extension.empty() && extensionUnits <= kLongestKeptExtensionUnits) {
        // What is left before the extension is still far longer than any device name.
        const std::string_view stem(name.data(), name.size() - extension.size());
        return std::string(firstUnits(stem, kLongestFileNameUnits - extensionUnits))
            .append(extension);
    }
    return finished(std::string(firstUnits(name, kLongestFileNameUnits)));
}

}  // namespace

std::string safeFileName(std::string_view pageName) {
    return finished(plainCharacters(pageName));
}

}  // namespace lornette
