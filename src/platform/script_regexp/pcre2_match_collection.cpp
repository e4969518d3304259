#include "platform/script_regexp/pcre2_match_collection.h"

#include <algorithm>
#include <utility>

namespace lornette::script_regexp::pcre2 {

namespace {

// The part of the subject that the matches and their groups cover, as first offset and end.
std::pair<uint32_t, uint32_t> coveredSpan(const MatchOffsets& matches) {
    uint32_t first = MatchOffsets::unsetOffset;
    uint32_t end = 0;
    for (std::size_t index = 0; index < matches.offsets.size(); index += 2) {
        if (matches.offsets[index] != MatchOffsets::unsetOffset) {
            first = std::min(first, matches.offsets[index]);
            end = std::max(end, matches.offsets[index + 1]);
        }
    }
    return first == MatchOffsets::unsetOffset ? std::pair<uint32_t, uint32_t>{0, 0}
                                              : std::pair{first, end};
}

}  // namespace

Pcre2MatchCollection::Pcre2MatchCollection(Text subject, MatchOffsets matches)
    : matches_(std::move(matches)) {
    const auto [first, end] = coveredSpan(matches_);
    coveredFrom_ = first;
    // Where the matches cover most of the subject (a page of rows), its buffer is kept rather
    // than copied: a second whole copy of a page would double what the run holds.
    if (2 * static_cast<std::size_t>(end - first) < subject.size()) {
        covered_ = subject.substr(first, end - first);
        return;
    }
    covered_ = std::move(subject);
    covered_.resize(end);
    covered_.erase(0, first);
}

int Pcre2MatchCollection::count() const {
    return static_cast<int>(matches_.offsets.size() / matches_.stride());
}

std::optional<Text> Pcre2MatchCollection::subMatch(int match, int group) const {
    if (match < 0 || group < 0 || match >= count() ||
        static_cast<std::size_t>(group) >= matches_.groupCount) {
        return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(match) * matches_.stride() +
                              2 * (static_cast<std::size_t>(group) + 1);
    const uint32_t start = matches_.offsets[index];
    const uint32_t end = matches_.offsets[index + 1];
    if (start == MatchOffsets::unsetOffset) {
        return std::nullopt;
    }
    return covered_.substr(start - coveredFrom_, end - start);
}

}  // namespace lornette::script_regexp::pcre2
