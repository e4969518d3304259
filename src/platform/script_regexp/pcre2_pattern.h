// Compiles a script-engine pattern with PCRE2.
#pragma once

#include "platform/script_regexp/pattern_translation.h"
#include "platform/script_regexp/pcre2_handles.h"
#include "platform/script_regexp/script_regexp.h"

#include <memory>

namespace lornette::script_regexp::pcre2 {

// Null when the script engine would reject the pattern or PCRE2 cannot compile it.
Code compilePattern(TextView pattern, PatternOptions options);

// The same, kept for the process: the patterns last compiled are handed out again, shared, to
// any thread (a compiled pattern is only read while matching).
std::shared_ptr<const pcre2_code> sharedPattern(TextView pattern, PatternOptions options);

}  // namespace lornette::script_regexp::pcre2
