#include "platform/script_regexp/engines.h"

namespace lornette::script_regexp {

// The platform's engine first, for every instance: whether it can be made is a matter of the
// moment and of the calling thread (the class may be installed or enabled while the program runs,
// creation may be refused on one thread only), and a failed creation costs no more than a
// registry look-up. Where it cannot be made the program's own engine answers in its place.
std::unique_ptr<Engine> createEngine() {
    if (auto platformEngine = createComEngine()) {
        return platformEngine;
    }
    return createPcre2Engine();
}

}  // namespace lornette::script_regexp
