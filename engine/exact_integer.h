#pragma once

#include <cstdint>
#include <vector>

namespace quorvel::engine {

// A whole number of any size, for the chosen composer's exact checks: only the
// few operations they need, each on 32-bit limbs, the lowest first, with no
// zero limb at the top.
struct ExactInteger {
    std::vector<std::uint32_t> limbs;
};

ExactInteger exactInteger(std::uint64_t value);

void multiplyBy(ExactInteger& number, std::uint64_t factor);

// For a divisor that divides the number.
void divideExactly(ExactInteger& number, std::uint32_t divisor);

void shiftLeft(ExactInteger& number, std::uint64_t bits);

void add(ExactInteger& number, const ExactInteger& other);

// For an `other` no greater than the number.
void subtract(ExactInteger& number, const ExactInteger& other);

// Below zero, zero or above zero as a is less than, equal to or greater than b.
int compare(const ExactInteger& a, const ExactInteger& b);

}  // namespace quorvel::engine
