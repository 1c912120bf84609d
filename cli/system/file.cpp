#include "cli/system/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvel::cli {

Result<std::string> readFile(const std::string& path, std::size_t mostBytes) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return systemFailure(std::strerror(errno));
    }
    errno = 0;
    std::string text;
    char block[65536];
    while (text.size() < mostBytes) {
        const std::size_t got = std::fread(block, 1, std::min(sizeof block, mostBytes - text.size()), file);
        text.append(block, got);
        if (got == 0 || std::ferror(file) != 0) {
            break;
        }
    }
    // A failed read may come after part of the file: it is not whole either way.
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        return systemFailure(std::strerror(error != 0 ? error : EIO));
    }
    return text;
}

}  // namespace quorvel::cli
