#pragma once

#include <cstdint>

namespace quorvel::cli {

// The system's millisecond count since start, wrapping at 2^32, read as the
// desktop program reads it, so both give the same passwords for the same moment.
std::uint32_t readSystemTickCount();

}  // namespace quorvel::cli
