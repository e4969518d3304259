// The common controls' share of setting the desktop up, and what the controls share.
#pragma once

#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// The default GUI font's average character width, by which the controls measure a text.
inline constexpr int kAverageCharacterWidth = 6;

// The classes of the list view ("SysListView32") and of the tooltip ("tooltips_class32").
void registerCommonControlClasses(Desktop& desktop);
// The window is gone, with or without messages: a control's own state goes with it.
void forgetCommonControl(Desktop& desktop, HWND window);

}  // namespace emu::detail
