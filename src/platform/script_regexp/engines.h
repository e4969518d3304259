// The backends behind createEngine(), each of which makes one instance of its own kind.
#pragma once

#include "platform/script_regexp/script_regexp.h"

#include <memory>

namespace lornette::script_regexp {

// "VBScript.RegExp" through COM (Windows only); null when the class cannot be created.
std::unique_ptr<Engine> createComEngine();

// The program's own engine on PCRE2, which matches by the same rules.
std::unique_ptr<Engine> createPcre2Engine();

}  // namespace lornette::script_regexp
