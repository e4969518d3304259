#include "platform/script_regexp/pcre2_search.h"
#include "platform/script_regexp/backend_lock.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

namespace lornette::script_regexp::pcre2 {
namespace {

constexpr PCRE2_SIZE jitStackStartBytes = 32 * 1024;

int spendWorkPoint(pcre2_callout_block*, void* budget) {
    auto& remaining = *static_cast<std::uint64_t*>(budget);
    if (remaining == 0) {
        return PCRE2_ERROR_MATCHLIMIT;
    }
    --remaining;
    return 0;
}

// JIT stacks of runs that have ended, for the next runs: a stack serves one search at a time, and
// making one reserves its whole size. A stack per thread would need a thread-local owner, whose
// destructor MinGW's runtime runs after the thread's storage is gone.
class JitStackPool {
  public:
    JitStack take() {
        {
            const std::lock_guard lock(guard_);
            if (!stacks_.empty()) {
                JitStack stack = std::move(stacks_.back());
                stacks_.pop_back();
                return stack;
            }
        }
        return JitStack(pcre2_jit_stack_create(
            jitStackStartBytes, PCRE2_SIZE{backtrackMemoryKibibytes} * 1024, nullptr));
    }

    void giveBack(JitStack stack) {
        const std::lock_guard lock(guard_);
        stacks_.push_back(std::move(stack));
    }

  private:
    BackendLock guard_;
    std::vector<JitStack> stacks_;
};

// Never destroyed: a worker thread may still run a search while the process ends.
JitStackPool& jitStackPool() {
    static JitStackPool* const pool = new JitStackPool;
    return *pool;
}

// The bounds of one run: its match context with the search work limit, the work points left and
// the JIT stack.
class RunBounds {
  public:
    explicit RunBounds(std::size_t subjectLength)
        : jitStack_(jitStackPool().take()), context_(pcre2_match_context_create(nullptr)) {
        const std::uint64_t searchWork =
            std::min<std::uint64_t>(subjectLength / 2 + searchWorkFloor, UINT32_MAX);
        if (!context_ || !jitStack_ ||
            pcre2_set_match_limit(context_.get(), static_cast<uint32_t>(searchWork)) != 0 ||
            pcre2_set_heap_limit(context_.get(), backtrackMemoryKibibytes) != 0 ||
            pcre2_set_callout(context_.get(), spendWorkPoint, &workPointsLeft_) != 0) {
            context_.reset();
            return;
        }
        pcre2_jit_stack_assign(context_.get(), nullptr, jitStack_.get());
    }
    RunBounds(const RunBounds&) = delete;
    RunBounds& operator=(const RunBounds&) = delete;

    ~RunBounds() {
        if (jitStack_) {
            jitStackPool().giveBack(std::move(jitStack_));
        }
    }

    pcre2_match_context* get() const { return context_.get(); }

  private:
    std::uint64_t workPointsLeft_ = workPointLimit;
    JitStack jitStack_;
    MatchContext context_;
};

std::size_t captureCount(const pcre2_code& code) {
    uint32_t count = 0;
    pcre2_pattern_info(&code, PCRE2_INFO_CAPTURECOUNT, &count);
    return count;
}

void appendOffsets(MatchOffsets& matches, const PCRE2_SIZE* ovector) {
    for (std::size_t index = 0; index < matches.stride(); ++index) {
        matches.offsets.push_back(ovector[index] == PCRE2_UNSET
                                      ? MatchOffsets::unsetOffset
                                      : static_cast<uint32_t>(ovector[index]));
    }
}

bool cutByTimeBound(int result) {
    return result == PCRE2_ERROR_MATCHLIMIT;
}

}  // namespace

std::optional<MatchOffsets> findMatches(const pcre2_code& code, TextView subject, bool global,
                                        std::size_t start) {
    const MatchData data(pcre2_match_data_create_from_pattern(&code, nullptr));
    RunBounds bounds(subject.size());
    if (!data || !bounds.get() || subject.size() >= MatchOffsets::unsetOffset) {
        return std::nullopt;
    }
    static constexpr WCHAR emptySubject[1] = {};
    const auto* units =
        reinterpret_cast<PCRE2_SPTR>(subject.empty() ? emptySubject : subject.data());

    MatchOffsets matches{captureCount(code), {}};
    while (start <= subject.size()) {
        const int result =
            pcre2_match(&code, units, subject.size(), start, 0, data.get(), bounds.get());
        if (result == PCRE2_ERROR_NOMATCH) {
            break;
        }
        if (cutByTimeBound(result) && !matches.offsets.empty()) {
            break;
        }
        if (result < 0 || matches.offsets.size() + matches.stride() > storedOffsetLimit) {
            return std::nullopt;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        appendOffsets(matches, ovector);
        if (!global) {
            break;
        }
        start = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
    }
    return matches;
}

}  // namespace lornette::script_regexp::pcre2
