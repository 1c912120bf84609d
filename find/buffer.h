#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace quorvel::find {

// An array of plain values in memory from the C library, so that it grows
// and shrinks where it stands: a large block's pages are moved, not copied,
// and pages not yet written take no memory. A list of a hundred million
// passwords is read and sorted in one such array.
struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};

template <typename Value>
using Buffer = std::unique_ptr<Value[], FreeMemory>;

// Room for `count` values, the first ones kept.
template <typename Value>
void resize(Buffer<Value>& buffer, std::size_t count) {
    void* memory = std::realloc(buffer.get(), std::max<std::size_t>(1, count) * sizeof(Value));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    static_cast<void>(buffer.release());
    buffer.reset(static_cast<Value*>(memory));
}

template <typename Value>
Buffer<Value> bufferOf(std::size_t count) {
    Buffer<Value> buffer;
    resize(buffer, count);
    return buffer;
}

}  // namespace quorvel::find
