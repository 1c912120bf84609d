#pragma once

#include <cstddef>
#include <string>

namespace quorvel::cli {

// Fills `buffer` with `size` bytes from the operating system's cryptographic
// random source. False when the source fails; `failure` then says why.
bool readSystemRandom(void* buffer, std::size_t size, std::string& failure);

}  // namespace quorvel::cli
