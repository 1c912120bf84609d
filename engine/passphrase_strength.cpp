#include "engine/passphrase_strength.h"

#include <array>

#include "engine/binary_logarithm.h"

namespace quorvel::engine {

bool separatorSplitsWords(const WordList& list, std::string_view separator) {
    std::array<bool, 256> inWords{};
    for (const char byte : list.text) {
        inWords[static_cast<unsigned char>(byte)] = true;
    }
    for (const char byte : separator) {
        if (inWords[static_cast<unsigned char>(byte)]) {
            return false;
        }
    }
    return !separator.empty();
}

Strength passphraseStrength(const WordList& list, std::int32_t words, std::string_view separator,
                            std::int32_t quantity) {
    const double bits = words * binaryLogarithm(static_cast<double>(wordCount(list)));
    const bool exact = separatorSplitsWords(list, separator);
    return {{bits, exact}, {quantity * bits, exact}};
}

}  // namespace quorvel::engine
