#include "cli/system/random_source.h"

#ifdef _WIN32
#include <windows.h>

#include <bcrypt.h>

#include <cstdio>

namespace quorvel::cli {

// bcrypt.dll is not one of the system's Known DLLs: imported, or loaded by its
// bare name, it would be looked for beside the program first, where anyone may
// have put a bcrypt.dll that chooses the "random" bytes. So it is loaded from
// the system folder only.
Result<void> readSystemRandom(void* buffer, std::size_t size) {
    const HMODULE library = LoadLibraryExA("bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // GetProcAddress gives every function one type; void (*)() converts to any other.
    const auto generate = reinterpret_cast<decltype(&BCryptGenRandom)>(
        reinterpret_cast<void (*)()>(library == nullptr ? nullptr : GetProcAddress(library, "BCryptGenRandom")));
    if (generate == nullptr) {
        return systemFailure("bcrypt.dll cannot be loaded from the system folder");
    }
    const NTSTATUS status =
        generate(nullptr, static_cast<PUCHAR>(buffer), static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (status < 0) {
        char text[48];
        std::snprintf(text, sizeof text, "BCryptGenRandom failed with status 0x%08lx",
                      static_cast<unsigned long>(status));
        return systemFailure(text);
    }
    return {};
}

}  // namespace quorvel::cli

#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__) || \
    defined(__DragonFly__)
#include <stdlib.h>

namespace quorvel::cli {

// arc4random_buf draws from the kernel's generator and cannot fail.
Result<void> readSystemRandom(void* buffer, std::size_t size) {
    arc4random_buf(buffer, size);
    return {};
}

}  // namespace quorvel::cli

#elif defined(__linux__)
#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace quorvel::cli {

Result<void> readSystemRandom(void* buffer, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // Blocks only until the kernel's generator is first seeded at boot; a
        // signal may cut a large request short.
        const ssize_t got = getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemFailure(std::string("getrandom: ") + std::strerror(errno));
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return {};
}

}  // namespace quorvel::cli

#else
#error "No system random source is known for this platform"
#endif
