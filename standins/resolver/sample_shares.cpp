#include "standins/resolver/sample_shares.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace resolver_standin {

namespace {

std::vector<std::string_view> tabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// The byte of the two hexadecimal digits at `at`; none when they are not two such digits.
std::optional<char> hexByte(std::string_view field, std::size_t at) {
    unsigned value = 0;
    const char* const end = field.data() + std::min(at + 2, field.size());
    const auto read = std::from_chars(field.data() + std::min(at, field.size()), end, value, 16);
    if (read.ec != std::errc() || read.ptr != field.data() + at + 2) {
        return std::nullopt;
    }
    return static_cast<char>(value);
}

// "\\", "\t", "\n" and "\xHH" as the bytes they stand for; false on any other escape.
bool unescaped(std::string_view field, std::string& bytes) {
    for (std::size_t at = 0; at < field.size(); ++at) {
        if (field[at] != '\\') {
            bytes += field[at];
            continue;
        }
        const char kind = at + 1 < field.size() ? field[at + 1] : '\0';
        if (kind == '\\' || kind == 't' || kind == 'n') {
            bytes += kind == 't' ? '\t' : kind == 'n' ? '\n' : '\\';
            at += 1;
        } else if (const auto byte = kind == 'x' ? hexByte(field, at + 2) : std::nullopt) {
            bytes += *byte;
            at += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The field at `index`, unescaped; empty when the record leaves it out.
std::string fieldAt(const std::vector<std::string_view>& fields, std::size_t index,
                    std::size_t lineNumber) {
    std::string bytes;
    if (index < fields.size() && !unescaped(fields[index], bytes)) {
        throw std::invalid_argument("sample shares, line " + std::to_string(lineNumber) +
                                    ": an escape other than \\\\, \\t, \\n or \\xHH");
    }
    return bytes;
}

}  // namespace

std::vector<SampleShare> parseSampleShares(std::string_view text) {
    std::vector<SampleShare> shares;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto fields = tabFields(line);
        if (fields[0] == "share" && fields.size() <= 4) {
            shares.push_back({fieldAt(fields, 1, lineNumber),
                              fieldAt(fields, 2, lineNumber),
                              {},
                              fieldAt(fields, 3, lineNumber)});
        } else if (fields[0] == "file" && fields.size() <= 3 && !shares.empty()) {
            shares.back().files.push_back(
                {fieldAt(fields, 1, lineNumber), fieldAt(fields, 2, lineNumber)});
        } else {
            throw std::invalid_argument("sample shares, line " + std::to_string(lineNumber) +
                                        ": no share or file record, or a file before any share");
        }
    }
    return shares;
}

const std::vector<SampleShare>& sampleShares() {
    static const std::vector<SampleShare> shares = parseSampleShares(sampleSharesText());
    return shares;
}

}  // namespace resolver_standin
