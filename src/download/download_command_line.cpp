#include "download/download_command_line.h"

#include "common/ascii_case.h"
#include "common/cp936_bytes.h"
#include "download/download_manager.h"
#include "download/safe_file_name.h"
#include "platform/win32.h"
#include "text/code_page.h"

namespace lornette {

namespace {

bool isSecondByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

std::string percentEscape(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

// Builds one quoted piece from `text`, character by character; `single` says what becomes of
// a one-byte character or a lone first byte: its replacement text, possibly empty.
template <typename Single>
std::string quotedPiece(std::string_view text, Single single) {
    std::string piece;
    std::size_t trailingBackslashes = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (cp936::isWindowsLeadByte(text[at]) && at + 1 < text.size() &&
            isSecondByte(static_cast<unsigned char>(text[at + 1]))) {
            piece.append(text.substr(at, 2));
            trailingBackslashes = 0;
            at += 2;
            continue;
        }
        const std::string replacement = single(byte);
        piece += replacement;
        if (!replacement.empty()) {
            trailingBackslashes = replacement == "\\" ? trailingBackslashes + 1 : 0;
        }
        ++at;
    }
    return piece.append(trailingBackslashes, '\\');
}

std::string linkPiece(std::string_view link) {
    return quotedPiece(link, [](unsigned char byte) {
        if (byte == '"' || cp936::isWindowsLeadByte(static_cast<char>(byte))) {
            return percentEscape(byte);
        }
        return std::string(1, static_cast<char>(byte));
    });
}

std::string fileNamePiece(std::string_view fileName) {
    return quotedPiece(fileName, [](unsigned char byte) {
        if (byte == '"' || isControl(byte) || cp936::isWindowsLeadByte(static_cast<char>(byte))) {
            return std::string();
        }
        return std::string(1, static_cast<char>(byte));
    });
}

// A path with a space goes quoted only when it names a file as a whole; a stored path that
// carries its own arguments or quotation marks is left as it is.
std::string commandPath(const std::string& path) {
    const bool quoted = !path.empty() && path.front() == '"';
    if (!quoted && path.find(' ') != std::string::npos && PathFileExistsA(path.c_str())) {
        return "\"" + path + "\"";
    }
    return path;
}

}  // namespace

std::string downloadCommandLine(const std::string& managerPath, std::string_view link,
                                std::string_view fileName) {
    return commandPath(managerPath) + downloadManager::kLinkSwitch + linkPiece(link) +
           downloadManager::kNameSwitch + fileNamePiece(safeFileName(fileName)) +
           downloadManager::kCommandLineEnd;
}

bool isWebLink(std::string_view link) {
    return ascii::startsWithIgnoringCase(link, "http://") ||
           ascii::startsWithIgnoringCase(link, "https://");
}

bool fitsProcessCreation(const std::string& commandLine) {
    // CreateProcessA hands the line on in UTF-16, its terminating zero counted in the bound.
    return toWideText(commandLine, CP_ACP).size() + 1 <= kLongestCommandLineUnits;
}

}  // namespace lornette
