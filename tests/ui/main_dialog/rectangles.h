#pragma once

#include <windows.h>

#include <ostream>

// RECT compared and printed by GoogleTest; beside RECT itself, where lookup finds them.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << rect.left << "," << rect.top << " " << rect.right - rect.left << "x" << rect.bottom - rect.top;
}

inline RECT rectangle(LONG x, LONG y, LONG width, LONG height) {
    return RECT{x, y, x + width, y + height};
}
