#pragma once

namespace quorvel::cli {

// What the process sets up before anything else: on Windows, DLLs looked for
// in the system folder only, and standard input and output in binary mode, so
// that they carry the same bytes as elsewhere. Nothing elsewhere.
void prepareProcess();

}  // namespace quorvel::cli
