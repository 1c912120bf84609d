#include "cli/system_random.h"

#include <cstring>

namespace quorvel::cli {

// Stands in for the operating system's random source in a build of quorvel-cli
// that shows what the program does when the source fails after a first request
// has succeeded, as when character rules need more values than it first fetched.
bool readSystemRandom(void* buffer, std::size_t size, std::string& failure) {
    static bool answered = false;
    if (answered) {
        failure = "a source made to fail at its second request for this test";
        return false;
    }
    answered = true;
    // Any bytes do for the first request: the test looks at what is written, not at the passwords.
    std::memset(buffer, 0x5a, size);
    return true;
}

}  // namespace quorvel::cli
