#include "cli/system/random_source.h"

#include <cstring>

namespace quorvel::cli {

// Stands in for the operating system's random source in a build of quorvel-cli
// that shows what the program does when the source fails after a first request
// has succeeded, as when character rules need more values than it first fetched.
Result<void> readSystemRandom(void* buffer, std::size_t size) {
    static bool answered = false;
    if (answered) {
        return systemFailure("a source made to fail at its second request for this test");
    }
    answered = true;
    // Any bytes do for the first request: the test looks at what is written, not at the passwords.
    std::memset(buffer, 0x5a, size);
    return {};
}

}  // namespace quorvel::cli
