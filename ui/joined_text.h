#pragma once

#include <cstddef>
#include <initializer_list>

// Joins `pieces` into `buffer`, cutting the text short rather than overrunning
// it. Fixed buffers keep the program free of the C++ string library's weight.
void joinText(char* buffer, std::size_t size, std::initializer_list<const char*> pieces);

template <std::size_t Size>
void joinText(char (&buffer)[Size], std::initializer_list<const char*> pieces) {
    joinText(buffer, Size, pieces);
}
