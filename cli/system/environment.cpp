#include "cli/system/environment.h"

#include <cstdlib>

namespace quorvel::cli {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace quorvel::cli
