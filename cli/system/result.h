#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quorvel::cli {

// Why something asked for could not be done: the user's input is bad, the
// system failed (a random source, a stream), or the reader of standard output
// has gone (a closed pipe), a failure of the system that needs no message
// where nothing more was to be said. The message is one line, without the
// program's name or a newline.
struct Failure {
    enum class Cause { BadInput, System, ReaderGone };
    Cause cause;
    std::string message;
};

inline Failure badInput(std::string message) {
    return {Failure::Cause::BadInput, std::move(message)};
}

inline Failure systemFailure(std::string message) {
    return {Failure::Cause::System, std::move(message)};
}

// The value asked for, or the failure in its place: the one shape of every
// failure that a caller must handle. (std::expected is not there in every
// standard library this builds with.)
template <typename Value>
class [[nodiscard]] Result {
public:
    Result(Value value) : outcome_(std::move(value)) {}
    Result(Failure failure) : outcome_(std::move(failure)) {}

    explicit operator bool() const { return outcome_.index() == 0; }
    Value& operator*() { return std::get<Value>(outcome_); }
    const Value& operator*() const { return std::get<Value>(outcome_); }
    Value* operator->() { return &std::get<Value>(outcome_); }
    const Value* operator->() const { return &std::get<Value>(outcome_); }
    const Failure& failure() const { return std::get<Failure>(outcome_); }

private:
    std::variant<Value, Failure> outcome_;
};

// Something done, or the failure that kept it from being done.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    explicit operator bool() const { return !failure_; }
    const Failure& failure() const { return *failure_; }

private:
    std::optional<Failure> failure_;
};

}  // namespace quorvel::cli
