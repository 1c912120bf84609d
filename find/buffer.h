#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace quorvel::find {

// An array of plain values in memory from the C library: its pages take
// memory only once written, and it can be made smaller where it stands, as a
// sorted list is once its repeats are dropped.
struct FreeMemory {
    void operator()(void* memory) const { std::free(memory); }
};

template <typename Value>
using Buffer = std::unique_ptr<Value[], FreeMemory>;

template <typename Value>
Buffer<Value> bufferOf(std::size_t count) {
    void* memory = std::malloc(std::max<std::size_t>(1, count) * sizeof(Value));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return Buffer<Value>(static_cast<Value*>(memory));
}

// The first `count` values stay; the C library moves the pages of a large
// block, or leaves the block as it is.
template <typename Value>
void shrink(Buffer<Value>& buffer, std::size_t count) {
    if (void* memory = std::realloc(buffer.get(), std::max<std::size_t>(1, count) * sizeof(Value))) {
        static_cast<void>(buffer.release());
        buffer.reset(static_cast<Value*>(memory));
    }
}

}  // namespace quorvel::find
