#include "cli/system/process.h"

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace quorvel::cli {

void prepareProcess() {
    // Before any DLL is loaded: from now on none is looked for beside the
    // program, where anyone may have put one, nor elsewhere outside the system
    // folder; this holds for the DLLs that the system's own load too.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The same bytes on every platform: no carriage returns added.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

void allowManyOpenFiles() {
    // The C runtime's own limit on open streams, at its highest.
    _setmaxstdio(8192);
}

}  // namespace quorvel::cli

#else
#include <sys/resource.h>

namespace quorvel::cli {

void prepareProcess() {}

void allowManyOpenFiles() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace quorvel::cli

#endif
