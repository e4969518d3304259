// Waiting on the GUI thread without freezing its windows: every wait keeps dispatching the
// thread's messages, so any handler, a nested timer tick included, may run inside it.
#pragma once

#include <functional>

#include "platform/win32.h"

namespace lornette {

// The program's turn at a message before it is translated and dispatched; true when it has
// handled the message itself. An empty one handles nothing.
using PreTranslate = std::function<bool(const MSG& message)>;

// Dispatches what is waiting in the calling thread's queue, each message after its turn with
// `preTranslate`, and returns when it is empty. The quit message stays in the queue for the main
// loop.
void pumpPendingMessages(const PreTranslate& preTranslate = {});

// Returns after `milliseconds` have passed, dispatching the thread's messages meanwhile as
// pumpPendingMessages does.
void waitPumping(DWORD milliseconds, const PreTranslate& preTranslate = {});

}  // namespace lornette
