#include "cli/system/terminal.h"

#ifdef _WIN32
#include <io.h>

namespace quorvel::cli {

bool isTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

}  // namespace quorvel::cli

#else
#include <unistd.h>

namespace quorvel::cli {

bool isTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

}  // namespace quorvel::cli

#endif
