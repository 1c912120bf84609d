#pragma once

namespace quorvel::cli {

// What the process sets up before anything else: on Windows, DLLs looked for
// in the system folder only, and standard input and output in binary mode, so
// that they carry the same bytes as elsewhere. Nothing elsewhere.
void prepareProcess();

// As many files open at once as the system lets the process have, for a
// merge of the outputs of many nodes: the soft limit raised to the hard one
// (POSIX); nothing elsewhere.
void allowManyOpenFiles();

}  // namespace quorvel::cli
