#pragma once

#include <windows.h>

// How writing a file ended.
struct FileWriteResult {
    bool written;       // the file holds exactly the new text
    DWORD error;        // when not written: the system's code for what failed
    bool mayBeDamaged;  // when not written: the file may hold part of the new text
    // Where the file's former content is kept when it could not be put back; else empty.
    char keptIn[MAX_PATH];
};

// Makes the file at `path` hold exactly `text`, creating it when it does not
// exist. An existing file is written in place, so it stays the same file:
// its attributes, security, hard links and other programs' open handles all
// remain. Its former content is first copied beside it, into a copy with the
// file's own access rules, and put back if the new text cannot be written
// whole; only where no such copy can be made beside it is it written without.
FileWriteResult writeFileContent(const char* path, const char* text);
