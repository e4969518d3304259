// The texts the text benchmarks run on: chat-like clipboard lines with or without a share link,
// a resolver page of 10,000 rows, a large page of percent escapes, and the patterns the program
// runs over them. UTF-8, as this file is; the program's texts are code page 936.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "clipboard/link_patterns.h"

namespace bench_support {

constexpr std::size_t kClipboardBytes = 1024 * 1024;
constexpr std::size_t kEscapedPageBytes = 2 * 1024 * 1024;
constexpr int kResolverRows = 10'000;

// The six share-link patterns after the share domain, in the order the program tries them.
constexpr std::array<std::string_view, 6> kLinkTails = {"/s/(.*?[~\\s])\\W.*?([a-z0-9]{4})",
                                                        "/s/(.*?)\\W",
                                                        "/.*?surl=(.*?[~\\s])\\W.*?([a-z0-9]{4})",
                                                        "/.*?surl=(.*?)\\W",
                                                        "/s/(.*?)$",
                                                        "/.*?surl=(.*?)$"};

constexpr std::string_view kRowPatternUtf8 =
    "<td>(.*?)</td><td>(.*?)</td><td><a target=\".*?\" href=\"(.*?)\">点我下载</a>";

inline std::string linkPatternUtf8(std::size_t index) {
    return std::string(lornette::shareDomain) + std::string(kLinkTails.at(index));
}

// Where the clipboard text holds its link, the benchmarks' argument "link".
enum LinkPlace : std::int64_t { noLink = 0, linkNearTheEnd = 1, linkOnTheFirstLine = 2 };

// Chat-like lines of mixed Chinese and ASCII, with or without a link.
inline std::string clipboardUtf8(std::int64_t place) {
    const std::string link = "资料在这里 https://" + std::string(lornette::shareDomain) +
                             "/s/1AbCdEfGhIjK 提取码：Ab12 复制这段内容打开\r\n";
    std::string utf8 = place == linkOnTheFirstLine ? link : std::string();
    for (int line = 0; utf8.size() < kClipboardBytes; ++line) {
        utf8 += "第" + std::to_string(line) +
                "行：今天下午三点开会，请准时参加。Meeting notes, item 42: review the "
                "quarterly plan and prepare slides.\r\n";
    }
    if (place == linkNearTheEnd) {
        utf8 += link;
    }
    return utf8 + "谢谢\r\n好的\r\n";
}

inline std::string resolverRow(int row) {
    const std::string number = std::to_string(row);
    return "<tr><td>资料合集_" + number + ".zip</td><td>" + std::to_string(row % 900 + 1) +
           ".5 MB</td><td><a target=\"_blank\" href=\"http://dl.example.com/file/" + number +
           "/%E8%B5%84%E6%96%99%E5%90%88%E9%9B%86.zip?sign=abcdef0123456789\">点我下载</a>"
           "</td></tr>\n";
}

// The page as the resolver sends it: UTF-8 with percent escapes.
inline const std::string& resolverPageUtf8() {
    static const std::string page = [] {
        std::string utf8 = "<html><body><table>\n";
        for (int row = 1; row <= kResolverRows; ++row) {
            utf8 += resolverRow(row);
        }
        return utf8 + "</table></body></html>\n";
    }();
    return page;
}

// Percent escapes throughout, up to the size of a large page.
inline const std::string& largeEscapedPage() {
    static const std::string page = [] {
        std::string utf8;
        for (int row = 1; utf8.size() < kEscapedPageBytes; ++row) {
            utf8 += resolverRow(row);
        }
        return utf8;
    }();
    return page;
}

}  // namespace bench_support
