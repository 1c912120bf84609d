#include "cli/program_output.h"

#include <cerrno>
#include <cstring>

namespace quorvel::cli {

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int finishOutput(const char* what) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        write(stderr, std::string("quorvel-cli: cannot write ") + what + ": " + std::strerror(errno) + "\n");
        return ExitFailure;
    }
    return 0;
}

}  // namespace quorvel::cli
