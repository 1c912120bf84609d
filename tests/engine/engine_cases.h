#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/generator.h"
#include "engine/output_text.h"
#include "engine/settings.h"
#include "tests/case_name.h"

namespace quorvel::engine {

// The settings that select each variant, the other fields at their start values.
inline GeneratorSettings settingsFor(GenerationMode mode, KeySet keySet, CaseOption caseOption,
                                     std::int32_t length = StartSettings.length,
                                     std::int32_t quantity = StartSettings.quantity,
                                     RandomMethod method = StartSettings.method) {
    return {mode, keySet, length, caseOption, quantity, method};
}

inline std::string outputText() {
    return OutputText;
}

// What OutputText holds when every password of a generation is `password`.
inline std::string repeatedPasswords(const std::string& password, std::int32_t quantity) {
    std::string text;
    for (std::int32_t made = 0; made < quantity; ++made) {
        text += password + PasswordSeparator;
    }
    return text;
}

}  // namespace quorvel::engine
