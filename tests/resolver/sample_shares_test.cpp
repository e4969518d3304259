// The sample shares' file and its two readers: the one compiled into the console and the tests,
// and the Wine stages' resolver stand-in, which must read the same shares from it.
#include "standins/resolver/sample_shares.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using resolver_standin::parseSampleShares;
using resolver_standin::SampleShare;

TEST(SampleSharesFile, ReadsSharesTheirFilesAndTheEscapesOfNamesAndContents) {
    const auto shares = parseSampleShares(
        "# a comment\n"
        "\n"
        "share\t1Plain\n"
        "file\tname \"q\".txt\tline\\none\\ttab \\\\ \\x00\\xfF end\n"
        "file\t备份\\\\\n"
        "share\t1Locked\tab12\n"
        "share\t1Noted\t\ta note\n"
        "file\tlast\tno line feed at the end");
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0].shareId, "1Plain");
    EXPECT_EQ(shares[0].extractionCode, "");
    EXPECT_EQ(shares[0].note, "");
    ASSERT_EQ(shares[0].files.size(), 2u);
    EXPECT_EQ(shares[0].files[0].name, "name \"q\".txt");
    EXPECT_EQ(shares[0].files[0].content, std::string("line\none\ttab \\ \0\xFF end", 21));
    EXPECT_EQ(shares[0].files[1].name, "备份\\");
    EXPECT_EQ(shares[0].files[1].content, "");
    EXPECT_EQ(shares[1].extractionCode, "ab12");
    EXPECT_TRUE(shares[1].files.empty());
    EXPECT_EQ(shares[2].extractionCode, "");
    EXPECT_EQ(shares[2].note, "a note");
    ASSERT_EQ(shares[2].files.size(), 1u);
    EXPECT_EQ(shares[2].files[0].content, "no line feed at the end");
}

TEST(SampleSharesFile, RefusesWhatItDoesNotKnowAndNamesTheLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"file\tbefore any share\n", "line 1"},   {"share\t1A\nfile\tx\t\\q\n", "line 2"},
        {"share\t1A\nfile\tx\t\\x4\n", "line 2"}, {"share\t1A\nfile\tx\tends in \\\n", "line 2"},
        {"share\t1A\n\nshares\t1B\n", "line 3"},  {"share\t1A\tcode\tnote\tmore\n", "line 1"},
        {"share\t1A\nfile\tx\ty\tz\n", "line 2"},
    };
    for (const auto& c : cases) {
        try {
            parseSampleShares(c.text);
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << error.what();
        }
    }
}

// Each share of the file as one line: its id, code and note, then each file's name and content
// in hexadecimal, all apart by spaces.
std::string sharesInHex(const std::vector<SampleShare>& shares) {
    const auto hex = [](const std::string& bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string text;
        for (const char c : bytes) {
            text += kDigits[static_cast<unsigned char>(c) >> 4];
            text += kDigits[static_cast<unsigned char>(c) & 0x0F];
        }
        return text;
    };
    std::string lines;
    for (const SampleShare& share : shares) {
        lines += hex(share.shareId) + " " + hex(share.extractionCode);
        for (const auto& file : share.files) {
            lines += " " + hex(file.name) + " " + hex(file.content);
        }
        lines += "\n";
    }
    return lines;
}

std::string pythonSharesInHex() {
    const std::string command =
        "python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import resolver_standin as r\n"
        "for share, (code, files) in r.read_sample_shares().items():\n"
        "    print(\" \".join([share.encode().hex(), code.encode().hex()] +\n"
        "                   [part for name, content in files\n"
        "                    for part in (name.encode().hex(), content.hex())]))' "
        "'" LORNETTE_RESOLVER_STANDINS "'";
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    if (!output) {
        throw std::runtime_error("python3 did not start");
    }
    std::string lines;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), output.get())) {
        lines.append(buffer.data(), read);
    }
    return lines;
}

TEST(SampleSharesFile, TheWineStagesStandInReadsTheSameSharesFromIt) {
    ASSERT_FALSE(resolver_standin::sampleShares().empty());
    EXPECT_EQ(pythonSharesInHex(), sharesInHex(resolver_standin::sampleShares()));
}

}  // namespace
