// A resolver answer of any bytes, through the page text, the decoding and the row pattern into
// rows: no cell holds a line feed or a zero byte, and every row stands in the decoded page as
// the row pattern's three cells.
#include "resolver/share_resolver.h"
#include "support/property.h"
#include "text/percent_decode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using fuzz_support::require;

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), asciiLower);
    return text;
}

void checkCell(const std::string& cell) {
    require(cell.find('\n') == std::string::npos, "no cell holds a line feed");
    require(cell.find('\0') == std::string::npos, "no cell holds a zero byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::vector<std::uint8_t> body(data, data + size);
    lornette::RegexObject regex;
    const std::vector<lornette::ResultRow> rows = lornette::pageRows(regex, body);

    // The page as the pattern saw it, tags compared without regard to ASCII case.
    const std::string page = asciiLowered(lornette::percentDecode(lornette::pageText(body), true));
    // "点我下载" in code page 936.
    static const std::string anchorText = "\xB5\xE3\xCE\xD2\xCF\xC2\xD4\xD8";
    for (const lornette::ResultRow& row : rows) {
        checkCell(row.link);
        checkCell(row.fileName);
        checkCell(row.size);
        const std::string cells =
            "<td>" + row.fileName + "</td><td>" + row.size + "</td><td><a target=\"";
        const std::string anchor = "\" href=\"" + row.link + "\">" + anchorText + "</a>";
        require(page.find(asciiLowered(cells)) != std::string::npos,
                "the name and size stand in the page as the row's first two cells");
        require(page.find(asciiLowered(anchor)) != std::string::npos,
                "the link stands in the page as the row's anchor");
    }
    return 0;
}
