// The link the six patterns give when each runs over the whole text, as the program states them,
// and the link the extraction gives, which runs each pattern only over the lines where the share
// domain may stand: the two that the differential tests hold against each other.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace test_support {

struct Extracted {
    int pattern = 0;
    std::string id;
    std::string code;
    std::size_t reads = 0;

    bool operator==(const Extracted&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Extracted& link) {
        return out << "pattern " << link.pattern << " id \"" << link.id << "\" code \"" << link.code
                   << "\" after " << link.reads << " reads";
    }
};

// The six patterns in order over the whole text.
Extracted overWholeText(const std::string& text);

// The program's extraction over the same text.
Extracted throughExtraction(const std::string& text);

}  // namespace test_support
