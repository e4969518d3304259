#include "app/program_state.h"

namespace lornette {

std::unique_ptr<TrayIcon> trayIcon;

}  // namespace lornette
