// The desktop's clock and the rest of its threads: the manual clock moves on only when every
// thread started through the desktop waits with nothing to do.
#pragma once

#include "platform/emu/control.h"
#include "platform/emu/desktop/desktop.h"

namespace emu::detail {

// Sets the manual clock and wakes the threads whose waits fell due.
void setManualTime(Desktop& desktop, TimePoint time);
// Whether every thread started through the desktop waits with nothing to do; on the manual
// clock a thread waiting for its time counts as resting too.
bool atRest(const Desktop& desktop,
            emu::control::TimerPauses timerPauses = emu::control::TimerPauses::Busy);
// With a clock driver waiting and the rest of the desktop at rest, moves the manual clock to
// the earliest time a waiting thread is due.
void advanceClockIfDriverWaits(Desktop& desktop);
// The tick count at the desktop's present time.
DWORD tickCount(const Desktop& desktop);

}  // namespace emu::detail
