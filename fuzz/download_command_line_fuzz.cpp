// The download manager's command line built from any link and file name bytes: split back by the
// Windows argument rules, it gives the path, "/d", the link as the hand-off cleans it, "/n", "/f"
// and one plain file name, and nothing else. The name is checked against the rules, not against
// the code that makes it: plain, as given when it was plain already, its double-byte characters
// the page's own, and the same when handed over again.
#include "download/download_command_line.h"
#include "support/property.h"
#include "support/windows_arguments.h"

#include <algorithm>
#include <array>
#include <cctype>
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

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <typename Names>
bool isAnyOf(std::string_view text, const Names& names) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](std::string_view name) { return equalIgnoringCase(text, name); });
}

// Whether a name is one plain file name: no character Windows forbids or that ends a quoted
// argument, no control character, no lone lead byte, no trailing dot or space, no device name,
// no shell extension, at most 200 characters (each one UTF-16 unit in code page 936).
bool isPlainFileName(std::string_view name) {
    static constexpr std::string_view kDevices[] = {
        "con",  "prn",  "aux",  "nul",  "com0", "com1", "com2",   "com3",    "com4",
        "com5", "com6", "com7", "com8", "com9", "lpt0", "lpt1",   "lpt2",    "lpt3",
        "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9", "conin$", "conout$", "clock$"};
    static constexpr std::string_view kShellFiles[] = {"desktop.ini", "thumbs.db"};
    static constexpr std::string_view kShellExtensions[] = {"lnk", "local", "url", "scf"};
    if (name.empty() || name.back() == '.' || name.back() == ' ') {
        return false;
    }
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const std::size_t bytes = cp936CharacterBytes(name, at);
        const auto byte = static_cast<unsigned char>(name[at]);
        if (bytes == 1 &&
            (isControl(byte) ||
             std::string_view("\"\\/:*?<>|").find(name[at]) != std::string_view::npos ||
             isLoneLeadByte(name, at))) {
            return false;
        }
        at += bytes;
    }
    std::string_view base = name.substr(0, name.find('.'));
    base = base.substr(0, base.find_last_not_of(' ') + 1);
    const std::size_t dot = name.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    const bool classId =
        extension.size() >= 2 && extension.front() == '{' && extension.back() == '}';
    return characters <= 200 && !isAnyOf(base, kDevices) && !isAnyOf(name, kShellFiles) &&
           !isAnyOf(extension, kShellExtensions) && !classId;
}

// The double-byte characters of a text, in order.
std::vector<std::string_view> doubleByteCharacters(std::string_view text) {
    std::vector<std::string_view> found;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t bytes = cp936CharacterBytes(text, at);
        if (bytes == 2) {
            found.push_back(text.substr(at, 2));
        }
        at += bytes;
    }
    return found;
}

// Whether every double-byte character of `name` comes from `page`, in the page's order: none is
// made of bytes that were not one character, none is changed.
bool keepsDoubleByteCharacters(std::string_view name, std::string_view page) {
    const auto kept = doubleByteCharacters(name);
    const auto given = doubleByteCharacters(page);
    std::size_t next = 0;
    for (const std::string_view character : kept) {
        while (next < given.size() && given[next] != character) {
            ++next;
        }
        if (next == given.size()) {
            return false;
        }
        ++next;
    }
    return true;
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
        const bool sixArguments = arguments && arguments->size() == 6;
        const std::string handedName = sixArguments ? (*arguments)[5] : std::string();
        const bool switches = sixArguments && (*arguments)[0] == program &&
                              (*arguments)[1] == "/d" && (*arguments)[2] == expectedLink(link) &&
                              (*arguments)[3] == "/n" && (*arguments)[4] == "/f";
        const bool plain = isPlainFileName(handedName);
        const bool asGiven = !isPlainFileName(fileName) || handedName == fileName;
        const bool kept = keepsDoubleByteCharacters(handedName, fileName);
        const auto again = fuzz_support::splitWindowsArguments(
            lornette::downloadCommandLine(stored, link, handedName));
        const bool settled = !sixArguments || (again && again->back() == handedName);
        if (!switches || !plain || !asGiven || !kept || !settled) {
            fuzz_support::printText("link", link);
            fuzz_support::printText("file name", fileName);
            fuzz_support::printText("command line", commandLine);
        }
        require(arguments.has_value(), "the command line splits by every documented variant");
        require(switches,
                "the command line splits back into exactly the path, /d, the link, /n, /f and "
                "one file name");
        require(plain, "the file name handed over is one plain file name");
        require(asGiven, "a name that is plain already goes as it is");
        require(kept, "no double-byte character is split, changed or made up");
        require(settled, "a name handed over once goes the same way again");
    }
    return 0;
}
