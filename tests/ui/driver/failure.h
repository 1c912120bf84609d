#pragma once

#include <chrono>
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>

namespace drive {

using Timeout = std::chrono::milliseconds;

// Long enough for a program's first window on a busy two-core machine under
// Wine, short enough that a broken test ends soon.
constexpr Timeout DefaultTimeout{10000};

// What the driver throws when a wait runs out or a call fails. GoogleTest
// fails the test with its message, which names the test's own line.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& what, const std::source_location& where);

// Polls `condition` until it holds or `timeout` has passed; true if it held.
bool pollUntil(const std::function<bool()>& condition, Timeout timeout);

// Polls `condition` until it holds; fails with "waited N ms for <what>".
void waitUntil(const std::function<bool()>& condition, const std::string& what, Timeout timeout = DefaultTimeout,
               std::source_location where = std::source_location::current());

}  // namespace drive
