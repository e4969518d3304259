// The download manager's command line built from any link and file name bytes: split back by the
// Windows argument rules, it gives the path, "/d", the link, "/n", "/f" and the file name, as
// the hand-off cleans them, and nothing else.
#include "download/download_command_line.h"
#include "support/property.h"
#include "support/windows_arguments.h"

#include <array>
#include <string>
#include <vector>

namespace {

using fuzz_support::cp936CharacterBytes;
using fuzz_support::require;

std::string percentEscape(unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {'%', digits[byte >> 4], digits[byte & 0xF]};
}

bool isLoneLeadByte(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    return byte >= 0x81 && byte <= 0xFE && cp936CharacterBytes(text, at) == 1;
}

// The link as the hand-off passes it: a quotation mark as "%22", a lone lead byte as its escape.
std::string expectedLink(std::string_view link) {
    std::string expected;
    for (std::size_t at = 0; at < link.size();) {
        const std::size_t bytes = cp936CharacterBytes(link, at);
        if (link[at] == '"' || isLoneLeadByte(link, at)) {
            expected += percentEscape(static_cast<unsigned char>(link[at]));
        } else {
            expected.append(link.substr(at, bytes));
        }
        at += bytes;
    }
    return expected;
}

// The file name as the hand-off passes it: without quotation marks, control characters and lone
// lead bytes.
std::string expectedFileName(std::string_view name) {
    std::string expected;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t bytes = cp936CharacterBytes(name, at);
        const auto byte = static_cast<unsigned char>(name[at]);
        const bool dropped = byte == '"' || byte < 0x20 || byte == 0x7F || isLoneLeadByte(name, at);
        if (!dropped) {
            expected.append(name.substr(at, bytes));
        }
        at += bytes;
    }
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    // The list's cells are zero-terminated texts: the link, a zero byte, then the file name.
    const std::string_view input = fuzz_support::inputText(data, size);
    const std::size_t separator = input.find('\0');
    const std::string_view link = input.substr(0, separator);
    const std::string_view fileName =
        separator == std::string_view::npos
            ? std::string_view()
            : fuzz_support::zeroTerminated(input.substr(separator + 1));

    static const std::array<std::pair<std::string, std::string>, 2> paths{{
        {R"(C:\IDM\IDMan.exe)", R"(C:\IDM\IDMan.exe)"},
        {R"("C:\Program Files\IDM\IDMan.exe")", R"(C:\Program Files\IDM\IDMan.exe)"},
    }};
    for (const auto& [stored, program] : paths) {
        const std::string commandLine = lornette::downloadCommandLine(stored, link, fileName);
        const auto arguments = fuzz_support::splitWindowsArguments(commandLine);
        const std::vector<std::string> expected{program, "/d", expectedLink(link),
                                                "/n",    "/f", expectedFileName(fileName)};
        if (!arguments || *arguments != expected) {
            fuzz_support::printText("link", link);
            fuzz_support::printText("file name", fileName);
            fuzz_support::printText("command line", commandLine);
        }
        require(arguments.has_value(), "the command line splits by every documented variant");
        require(*arguments == expected,
                "the command line splits back into exactly the path, /d, the link, /n, /f and "
                "the file name");
    }
    return 0;
}
