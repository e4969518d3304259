#include "platform/script_regexp/engines.h"

namespace lornette::script_regexp {

std::unique_ptr<Engine> createEngine() {
    return createPcre2Engine();
}

}  // namespace lornette::script_regexp
