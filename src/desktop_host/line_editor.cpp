#include "desktop_host/line_editor.h"

#include <editline/readline.h>

#include <cstdlib>
#include <memory>

namespace lornette {

bool editedLine(const char* prompt, std::string& line) {
    const std::unique_ptr<char, decltype(&std::free)> typed(readline(prompt), &std::free);
    if (!typed) {
        return false;
    }
    line = typed.get();
    if (!line.empty()) {
        add_history(typed.get());
    }
    return true;
}

}  // namespace lornette
