// Runs a compiled pattern over a subject the way "Execute" does, within fixed bounds.
#pragma once

#include "platform/script_regexp/pcre2_handles.h"
#include "platform/script_regexp/script_regexp.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lornette::script_regexp::pcre2 {

// Time. Each search for the next match may spend at most
//   subject length / 2 + searchWorkFloor
// units of PCRE2's match limit. The JIT counts them over every start position of the search, one
// for each attempt and each backtrack, and scans a lazily repeated item in linear time, so a
// search spends at most about one unit per subject unit unless it backtracks without end or
// retries a scan from nearly every position; such a search stops within about a second.
inline constexpr std::uint64_t searchWorkFloor = 1'000'000;

// Memory: what one search may hold for backtracking, in the interpreter's heap frames or on the
// JIT's stack; a deeper search fails instead of growing.
inline constexpr uint32_t backtrackMemoryKibibytes = 64 * 1024;

// Memory: start and end offsets, all matches together, that one run may keep (64 MiB).
inline constexpr std::size_t storedOffsetLimit = std::size_t{16} * 1024 * 1024;

// The offsets of every match: per match the whole match, then each group, as start and end;
// unsetOffset for a group that took no part.
struct MatchOffsets {
    static constexpr uint32_t unsetOffset = UINT32_MAX;

    std::size_t groupCount = 0;
    std::vector<uint32_t> offsets;

    std::size_t stride() const { return 2 * (groupCount + 1); }
};

// Every match from the left at or after `start`, each search resuming where the previous match
// ended (one unit further after an empty match), or only the first unless global. When a time
// bound cuts the run, the matches found before it are the result; no value when a search fails
// otherwise, passes the memory bound, or the run is cut before its first match.
std::optional<MatchOffsets> findMatches(const pcre2_code& code, TextView subject, bool global,
                                        std::size_t start = 0);

}  // namespace lornette::script_regexp::pcre2
