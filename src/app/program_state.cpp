#include "app/program_state.h"

namespace lornette {

ProgramState& programOf(HWND mainWindow) {
    return *static_cast<ProgramState*>(mainWindowOf(mainWindow).program);
}

}  // namespace lornette
