// The link extraction, which runs each pattern only over the lines where the share domain may
// stand, against the six patterns run over the whole text: random clipboard texts built from
// pieces of links, near misses of the domain, Chinese text and stray bytes give the same link.
#include "clipboard/link_patterns.h"
#include "clipboard/whole_text_extraction.h"

#include "support/cp936.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::cp936;
using test_support::Extracted;
using test_support::overWholeText;
using test_support::throughExtraction;

class RandomClipboard {
  public:
    explicit RandomClipboard(unsigned start) : random_(start) {}

    std::string text() {
        std::string text;
        const int pieces = between(1, 12);
        for (int piece = 0; piece < pieces; ++piece) {
            text += this->piece();
        }
        return text;
    }

  private:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

    template <typename List>
    const auto& oneOf(const List& list) {
        return list[static_cast<std::size_t>(between(0, static_cast<int>(std::size(list)) - 1))];
    }

    std::string piece() { return between(0, 2) == 0 ? linkLike() : word(); }

    // The domain or a near miss, a path, an id, what closes it and perhaps a code.
    std::string linkLike() {
        static const std::vector<std::string> paths = {
            "/s/", "/S/", "/share/init?surl=", "/x?surl=", "/s", "/"};
        static const std::vector<std::string> ids = {"1AbCdEf", "Ab_9", "", cp936("中"), "?x"};
        static const std::vector<std::string> closers = {
            " ", "~", "\n", "\n\n", "\r\n", "\r\n\r\n", "\t", cp936("。"), cp936("　"), "", "?"};
        static const std::vector<std::string> labels = {cp936("提取码："), " ", "\n", ":", "",
                                                        cp936("密码 ")};
        static const std::vector<std::string> codes = {"ab12", "AB12", "a1", "zzzz9", ""};
        return domainLike() + oneOf(paths) + oneOf(ids) + oneOf(closers) + oneOf(closers) +
               oneOf(labels) + oneOf(codes);
    }

    std::string word() {
        static const std::vector<std::string> words = {cp936("今天下午"),
                                                       cp936("资料"),
                                                       cp936("提取码："),
                                                       cp936("密码"),
                                                       cp936("。"),
                                                       cp936("，"),
                                                       " ",
                                                       "~",
                                                       "\n",
                                                       "\r\n",
                                                       "\t",
                                                       "?",
                                                       "&",
                                                       "!",
                                                       "/s/",
                                                       "/S/",
                                                       "/share/init?surl=",
                                                       "?surl=",
                                                       "surl=",
                                                       "1AbCdEf",
                                                       "XyZ12",
                                                       "ab12",
                                                       "AB12",
                                                       "a1",
                                                       "zzzz9",
                                                       "https://",
                                                       "www.",
                                                       std::string(1, '\0')};
        switch (between(0, 4)) {
            case 0:
                return domainLike();
            case 1:
                return std::string(1, static_cast<char>(between(1, 255)));
            default:
                return oneOf(words);
        }
    }

    // The domain as written, in other cases, with other characters for its dots, or a near miss.
    std::string domainLike() {
        std::string domain(lornette::shareDomain);
        switch (between(0, 9)) {
            case 0:
                for (char& c : domain) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                return domain;
            case 1:
                for (char& c : domain) {
                    if (between(0, 1) == 1) {
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    }
                }
                return domain;
            case 2: {
                static const std::vector<std::string> dots = {"x", cp936("中"), "/", "\r",
                                                              " ", "\n",        "",  cp936("中文")};
                std::string replaced;
                for (const char c : domain) {
                    replaced += c == '.' ? oneOf(dots) : std::string(1, c);
                }
                return replaced;
            }
            case 3:
                domain[static_cast<std::size_t>(between(0, static_cast<int>(domain.size()) - 1))] =
                    static_cast<char>('a' + between(0, 25));
                return domain;
            case 4:
                domain.erase(
                    static_cast<std::size_t>(between(0, static_cast<int>(domain.size()) - 1)), 1);
                return domain;
            case 5: {
                static const std::vector<std::string> splitters = {cp936("中"), "\n", "\xA1",
                                                                   "\x81"};
                domain.insert(
                    static_cast<std::size_t>(between(1, static_cast<int>(domain.size()) - 1)),
                    oneOf(splitters));
                return domain;
            }
            case 6:
                return fullWidth(domain);
            case 7:
                // A lead byte just before: code page 936 may read it with the domain's first byte.
                return std::string(1, static_cast<char>(between(0x81, 0xFE))) + domain;
            default:
                return domain;
        }
    }

    static std::string fullWidth(const std::string& ascii) {
        std::u32string wide;
        for (const char c : ascii) {
            wide += static_cast<char32_t>(0xFF00 + (c - 0x20));
        }
        std::string utf8;
        for (const char32_t point : wide) {
            utf8 += static_cast<char>(0xE0 | (point >> 12));
            utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (point & 0x3F));
        }
        return cp936(utf8);
    }

    std::mt19937 random_;
};

// A round runs about a dozen searches. On Windows each search drives a new instance of the script
// engine's COM object: under Wine 6000 rounds took 80 s as a 64-bit program and 230 s as a 32-bit
// one, so there the run takes the first thousand texts.
#ifdef _WIN32
constexpr int kRounds = 1000;
#else
constexpr int kRounds = 6000;
#endif

TEST(LinkExtractionDifferential, RandomTextsGiveTheLinkTheWholeTextGives) {
    RandomClipboard clipboard(20261212);
    std::array<bool, 7> patternsSeen{};
    for (int round = 0; round < kRounds; ++round) {
        const std::string text = clipboard.text();
        const Extracted expected = overWholeText(text);
        ASSERT_EQ(throughExtraction(text), expected) << testing::PrintToString(text);
        patternsSeen.at(static_cast<std::size_t>(expected.pattern)) = true;
    }
    // The texts reach every outcome: no link and each of the six patterns.
    for (std::size_t pattern = 0; pattern < patternsSeen.size(); ++pattern) {
        EXPECT_TRUE(patternsSeen[pattern]) << "pattern " << pattern;
    }
}

}  // namespace
