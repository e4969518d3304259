// Waiting on the GUI thread without freezing its windows: every wait keeps dispatching the
// thread's messages, so any handler, a nested timer tick included, may run inside it.
#pragma once

#include "platform/win32.h"

namespace lornette {

// The program's turn at a message before it is translated and dispatched; true when it has
// handled the message itself.
using PreTranslateHook = bool (*)(const MSG& message);
// The program registers its pre-translation once at start; until then there is none.
void setPreTranslateHook(PreTranslateHook hook);

// Dispatches what is waiting in the calling thread's queue and returns when it is empty. The quit
// message stays in the queue for the main loop.
void pumpPendingMessages();

// Returns after `milliseconds` have passed, dispatching the thread's messages meanwhile.
void waitPumping(DWORD milliseconds);

}  // namespace lornette
