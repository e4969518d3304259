// The download manager's dialogs, answered by synthetic input on every tick of the main
// window's timer. A tick remembers nothing from the one before.
#pragma once

#include "automation/message_pump.h"
#include "platform/win32.h"

namespace lornette {

// The timer's handler: clickDetailsDialogs, then answerManagerBox. Their pauses dispatch the
// thread's messages after their turn with `preTranslate`, the program's.
void automationTick(const PreTranslate& preTranslate = {});

// Every visible details dialog is brought forward and, after a pause, clicked in its caption
// strip, provided the click would then land on the dialog itself.
void clickDetailsDialogs(const PreTranslate& preTranslate = {});

// The first child of the download manager's message box, or none.
HWND managerBoxChild();

// The message box's first child is brought forward and, after a pause, gets Enter.
void answerManagerBox(const PreTranslate& preTranslate = {});

}  // namespace lornette
