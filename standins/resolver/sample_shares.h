// The sample shares the resolver stand-ins answer, as sample_shares.txt in this folder lists them
// (the build compiles the file in; the Wine stages' stand-in reads the same file).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace resolver_standin {

struct SampleFile {
    std::string name;  // UTF-8
    std::string content;
};

struct SampleShare {
    std::string shareId;
    // Empty when the share needs none; otherwise the code it asks for, in any case.
    std::string extractionCode;
    std::vector<SampleFile> files;
    // What sets the share's files apart, as the console's banner tells it instead of their
    // number; empty when nothing does.
    std::string note = {};
};

// The shares of sample_shares.txt: "1SampleFiles" (three files, Chinese names and names that need
// percent escapes in their links), "1LockedFiles" (one file, extraction code "ab12"),
// "1EmptyShare" (no file) and "1AwkwardNames" (names with a quotation mark, a trailing backslash
// and a space, which the hand-off must quote with care).
const std::vector<SampleShare>& sampleShares();

// The shares a text in the form of sample_shares.txt lists; throws std::invalid_argument, naming
// the line, on a record it does not know, a file before any share or an escape it does not know.
std::vector<SampleShare> parseSampleShares(std::string_view text);

// The text of sample_shares.txt, as the build compiled it in.
std::string_view sampleSharesText();

}  // namespace resolver_standin
