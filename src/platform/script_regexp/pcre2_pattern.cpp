#include "platform/script_regexp/pcre2_pattern.h"
#include "platform/script_regexp/backend_lock.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace lornette::script_regexp::pcre2 {
namespace {

// The link patterns and the row pattern, with room to spare.
constexpr std::size_t keptPatterns = 16;

struct KeptPattern {
    Text pattern;
    PatternOptions options;
    std::shared_ptr<const pcre2_code> code;

    bool is(TextView otherPattern, PatternOptions otherOptions) const {
        return pattern == otherPattern && options.ignoreCase == otherOptions.ignoreCase &&
               options.multiline == otherOptions.multiline;
    }
};

// Most recently used first.
struct PatternStore {
    BackendLock guard;
    std::vector<KeptPattern> patterns;
};

PatternStore& patternStore() {
    static PatternStore store;
    return store;
}

}  // namespace

Code compilePattern(TextView pattern, PatternOptions options) {
    const auto translated =
        translatePattern(std::u16string(pattern.begin(), pattern.end()), options);
    if (!translated) {
        return nullptr;
    }
    const CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context || pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF) != 0) {
        return nullptr;
    }
    // A back reference to a group that took no part matches the empty text, as in the script
    // engine; the NEVER options keep a pattern from switching PCRE2's reading of units.
    uint32_t flags =
        PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_UTF | PCRE2_NEVER_UCP | PCRE2_NEVER_BACKSLASH_C;
    if (options.ignoreCase) {
        flags |= PCRE2_CASELESS;
    }
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated->data()), translated->size(),
                            flags, &error, &errorOffset, context.get()));
    // Without the JIT (not built in, or the pattern too large for it) the interpreter runs it.
    if (code) {
        pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    }
    return code;
}

}  // namespace lornette::script_regexp::pcre2

namespace lornette::script_regexp::pcre2 {

std::shared_ptr<const pcre2_code> sharedPattern(TextView pattern, PatternOptions options) {
    PatternStore& store = patternStore();
    {
        const std::lock_guard lock(store.guard);
        const auto kept =
            std::find_if(store.patterns.begin(), store.patterns.end(),
                         [&](const KeptPattern& entry) { return entry.is(pattern, options); });
        if (kept != store.patterns.end()) {
            std::rotate(store.patterns.begin(), kept, kept + 1);
            return store.patterns.front().code;
        }
    }
    std::shared_ptr<const pcre2_code> code(
        compilePattern(pattern, options).release(),
        [](const pcre2_code* compiled) { pcre2_code_free(const_cast<pcre2_code*>(compiled)); });
    if (!code) {
        return nullptr;
    }
    const std::lock_guard lock(store.guard);
    if (store.patterns.size() == keptPatterns) {
        store.patterns.pop_back();
    }
    store.patterns.insert(store.patterns.begin(), KeptPattern{Text(pattern), options, code});
    return code;
}

}  // namespace lornette::script_regexp::pcre2
