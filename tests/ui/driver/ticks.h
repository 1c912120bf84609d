#pragma once

#include <windows.h>

namespace drive {

// Two readings of the tick count around an action. Under Wine every process
// reads the same millisecond clock, so a tick that the driven program read
// during the action lies within the span.
struct TickSpan {
    DWORD before = 0;
    DWORD after = 0;
};

// Also across the count's wrap at 2^32.
inline bool contains(const TickSpan& span, DWORD tick) {
    return tick - span.before <= span.after - span.before;
}

template <typename Action>
TickSpan ticksAround(Action&& action) {
    TickSpan span;
    span.before = GetTickCount();
    action();
    span.after = GetTickCount();
    return span;
}

}  // namespace drive
