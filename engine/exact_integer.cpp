#include "engine/exact_integer.h"

#include <algorithm>

namespace quorvel::engine {

namespace {

constexpr int LimbBits = 32;

void trim(ExactInteger& number) {
    while (!number.limbs.empty() && number.limbs.back() == 0) {
        number.limbs.pop_back();
    }
}

void multiplyByLimb(ExactInteger& number, std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : number.limbs) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> LimbBits;
    }
    if (carry != 0) {
        number.limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    trim(number);
}

}  // namespace

ExactInteger exactInteger(std::uint64_t value) {
    ExactInteger number{{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> LimbBits)}};
    trim(number);
    return number;
}

void multiplyBy(ExactInteger& number, std::uint64_t factor) {
    const auto high = static_cast<std::uint32_t>(factor >> LimbBits);
    if (high == 0) {
        multiplyByLimb(number, static_cast<std::uint32_t>(factor));
        return;
    }
    ExactInteger low = number;
    multiplyByLimb(low, static_cast<std::uint32_t>(factor));
    multiplyByLimb(number, high);
    shiftLeft(number, LimbBits);
    add(number, low);
}

void divideExactly(ExactInteger& number, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = number.limbs.rbegin(); limb != number.limbs.rend(); ++limb) {
        const std::uint64_t dividend = (remainder << LimbBits) | *limb;
        *limb = static_cast<std::uint32_t>(dividend / divisor);
        remainder = dividend % divisor;
    }
    trim(number);
}

void shiftLeft(ExactInteger& number, std::uint64_t bits) {
    if (number.limbs.empty()) {
        return;
    }
    const auto whole = static_cast<std::size_t>(bits / LimbBits);
    const auto part = static_cast<int>(bits % LimbBits);
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : number.limbs) {
            const std::uint32_t next = limb >> (LimbBits - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) {
            number.limbs.push_back(carry);
        }
    }
    number.limbs.insert(number.limbs.begin(), whole, 0);
}

void add(ExactInteger& number, const ExactInteger& other) {
    if (number.limbs.size() < other.limbs.size()) {
        number.limbs.resize(other.limbs.size(), 0);
    }
    std::uint64_t carry = 0;
    for (std::size_t place = 0; place < number.limbs.size(); ++place) {
        const std::uint64_t sum =
            std::uint64_t{number.limbs[place]} + (place < other.limbs.size() ? other.limbs[place] : 0) + carry;
        number.limbs[place] = static_cast<std::uint32_t>(sum);
        carry = sum >> LimbBits;
    }
    if (carry != 0) {
        number.limbs.push_back(static_cast<std::uint32_t>(carry));
    }
}

void subtract(ExactInteger& number, const ExactInteger& other) {
    std::int64_t borrow = 0;
    for (std::size_t place = 0; place < number.limbs.size(); ++place) {
        std::int64_t difference = std::int64_t{number.limbs[place]} - borrow -
                                  (place < other.limbs.size() ? std::int64_t{other.limbs[place]} : 0);
        borrow = difference < 0 ? 1 : 0;
        number.limbs[place] = static_cast<std::uint32_t>(difference + (borrow << LimbBits));
    }
    trim(number);
}

int compare(const ExactInteger& a, const ExactInteger& b) {
    if (a.limbs.size() != b.limbs.size()) {
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    }
    const auto differs = std::mismatch(a.limbs.rbegin(), a.limbs.rend(), b.limbs.rbegin());
    if (differs.first == a.limbs.rend()) {
        return 0;
    }
    return *differs.first < *differs.second ? -1 : 1;
}

}  // namespace quorvel::engine
