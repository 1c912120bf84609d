/*
 * Appends the pieces in order and keeps the last byte for the terminator, so `size` must be at
 * least 1.
 */
#include "ui/joined_text.h"

void joinText(char* buffer, std::size_t size, std::initializer_list<const char*> pieces) {
    std::size_t length = 0;
    for (const char* piece : pieces) {
        for (; *piece != '\0' && length + 1 < size; ++piece) {
            buffer[length++] = *piece;
        }
    }
    buffer[length] = '\0';
}
