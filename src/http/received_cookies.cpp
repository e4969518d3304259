#include "http/received_cookies.h"

#include "http/header_text.h"
#include "text/text_operations.h"

namespace lornette {
namespace {

constexpr std::string_view cookieSeparator = "; ";

// A cookie goes back out in a "Cookie" header line, so what a server set holds no line break:
// the lines were split at "\r\n", but a lone "\r" or "\n" stays in a line, and deleting the
// "Set-Cookie:" between the two would join them. Both are dropped as characters, so the trail
// byte of a double-byte character stays.
std::string withoutLineBreaks(std::string_view cookie) {
    return replaceText(replaceText(cookie, "\r", ""), "\n", "");
}

std::string cookieOfLine(std::string_view line) {
    if (containsText(line, ";")) {
        return trimSpaces(withoutLineBreaks(textBetween(line, "Set-Cookie:", ";")));
    }
    return trimSpaces(withoutLineBreaks(replaceText(line, "Set-Cookie:", "", true)));
}

}  // namespace

std::string withoutCookiePrefixes(std::string_view cookies) {
    return replaceText(cookies, "Cookie:", "", true);
}

std::string collectReceivedCookies(std::string_view responseHeaders) {
    std::string cookies;
    for (const std::string& line : splitText(responseHeaders, "\r\n")) {
        if (textBefore(line, ": ") == "Set-Cookie") {
            cookies += cookieOfLine(line);
            cookies += cookieSeparator;
        }
    }
    if (std::string_view(cookies).ends_with(cookieSeparator)) {
        cookies.resize(cookies.size() - cookieSeparator.size());
    }
    return cookies;
}

}  // namespace lornette
