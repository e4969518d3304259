// The desktop's predefined window classes and the class lookup shared with window creation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// The class a process means by `name`: its own registration first, then the system's.
std::shared_ptr<WindowClass> findClass(Desktop& desktop, ProcessRecord& process,
                                       std::string_view name);
void registerSystemClass(Desktop& desktop, std::string name, WNDPROC procedure, UINT style = 0);

// USER's own classes: "#32770" (dialogs), "Button" and "Static". The common controls' classes
// are theirs (common_controls/).
void registerSystemClasses(Desktop& desktop);

}  // namespace emu::detail
