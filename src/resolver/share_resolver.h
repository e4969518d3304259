// The resolver query: one share link becomes rows of the main window's result list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "main_window/result_list.h"
#include "resolver/share_link.h"
#include "text/regex_object.h"

namespace lornette {

// The resolver service's address up to its query; set by the build.
extern const std::string_view resolverBaseUrl;

// The request URL: the base, "?share=", the share id without its spaces, "&pwd=", the code.
std::string resolverRequestUrl(const ShareLink& link);

// The page's text: the body up to its first zero byte. The body is let go on the way.
std::string pageText(std::vector<std::uint8_t> body);

// The rows of a resolver answer, in page order: the page text, percent-decoded and read as
// UTF-8, cut by the row pattern over `rows`. Each step lets go of what the step before it
// made, so a page of tens of megabytes is held as few times as the steps need.
std::vector<ResultRow> pageRows(RegexObject& rows, std::vector<std::uint8_t> body);

// Asks the resolver which files lie behind the link and appends one result row per file, after
// showing `mainWindow` and bringing it forward when there is at least one. Runs on a clipboard
// worker thread, never on the main window's.
void resolve(HWND mainWindow, const ShareLink& link);

}  // namespace lornette
