#include "resolver/share_resolver.h"

#include <algorithm>
#include <utility>

#include "automation/synthetic_input.h"
#include "common/program_texts.h"
#include "common/thread_checks.h"
#include "http/http_request.h"
#include "text/percent_decode.h"

namespace lornette {

const std::string_view resolverBaseUrl = LORNETTE_RESOLVER_BASE_URL;

namespace {

constexpr int kNameGroup = 1;
constexpr int kSizeGroup = 2;
constexpr int kLinkGroup = 3;

}  // namespace

std::string resolverRequestUrl(const ShareLink& link) {
    std::string shareId = link.shareId;
    std::erase(shareId, ' ');
    return std::string(resolverBaseUrl) + "?share=" + shareId + "&pwd=" + link.extractionCode;
}

std::string pageText(std::vector<std::uint8_t> body) {
    const auto end = std::find(body.begin(), body.end(), std::uint8_t{0});
    std::string text(body.begin(), end);
    // The caller's argument would live on through the steps that follow: let the body go now.
    std::vector<std::uint8_t>().swap(body);
    return text;
}

std::vector<ResultRow> pageRows(RegexObject& rows, std::vector<std::uint8_t> body) {
    rows.create(programTexts::kResolverRowPattern, percentDecode(pageText(std::move(body)), true));
    std::vector<ResultRow> found;
    for (int match = 1; match <= rows.matchCount(); ++match) {
        found.push_back({rows.subMatchText(match, kLinkGroup), rows.subMatchText(match, kNameGroup),
                         rows.subMatchText(match, kSizeGroup)});
    }
    rows.release();
    return found;
}

void resolve(HWND mainWindow, const ShareLink& link) {
    expectOffThreadOf(mainWindow, "resolve");
    // The row pattern's object. Its COM initialisation serves its own engine; the request
    // initialises COM for itself.
    RegexObject rows;
    // The routine's defaults: 15 s time-outs. A page past 32 MiB, one without end, or one still
    // coming a minute after the query fails like any other request: an empty body, so no row.
    HttpRequestOptions request;
    request.url = resolverRequestUrl(link);
    std::vector<ResultRow> found = pageRows(rows, HttpRequest(request));
    if (found.empty()) {
        return;
    }
    ShowWindow(mainWindow, SW_SHOW);
    bringToForeground(mainWindow);
    resultList::append(mainWindow, std::move(found));
}

}  // namespace lornette
