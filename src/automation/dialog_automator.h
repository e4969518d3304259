// The download manager's dialogs, answered by synthetic input on every tick of the main
// window's timer. A tick remembers nothing from the one before.
#pragma once

#include "platform/win32.h"

namespace lornette {

// The timer's handler: clickDetailsDialogs, then answerManagerBox.
void automationTick();

// Every visible details dialog is brought forward and, after a pause, clicked in its caption
// strip, provided the click would then land on the dialog itself.
void clickDetailsDialogs();

// The first child of the download manager's message box, or none.
HWND managerBoxChild();

// The message box's first child is brought forward and, after a pause, gets Enter.
void answerManagerBox();

}  // namespace lornette
