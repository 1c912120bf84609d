#include "cli/system_random.h"

namespace quorvel::cli {

// Stands in for the operating system's random source in a build of quorvel-cli
// that shows what the program does when the source fails.
bool readSystemRandom(void*, std::size_t, std::string& failure) {
    failure = "a source made to fail for this test";
    return false;
}

}  // namespace quorvel::cli
