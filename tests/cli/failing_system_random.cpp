#include "cli/system/random_source.h"

namespace quorvel::cli {

// Stands in for the operating system's random source in a build of quorvel-cli
// that shows what the program does when the source fails.
Result<void> readSystemRandom(void*, std::size_t) {
    return systemFailure("a source made to fail for this test");
}

}  // namespace quorvel::cli
