#include "ui/file_content.h"

#include "ui/joined_text.h"

namespace {

// GetTempFileNameA takes a folder of at most this length; a longer one would
// not leave room in MAX_PATH for the name it adds.
constexpr DWORD TemporaryFolderLimit = MAX_PATH - 14;

// Whatever a file held is copied through this, piece by piece.
constexpr DWORD CopyPieceSize = 64 * 1024;
char CopyPiece[CopyPieceSize];

// The access rules of a file that is replaced; a security descriptor holds at most 64 KiB.
alignas(8) char FileSecurity[64 * 1024];

// The folder of `path` with its last separator, or "." for a bare name.
// False when the folder is too long for GetTempFileNameA.
bool folderOf(const char* path, char (&folder)[MAX_PATH]) {
    joinText(folder, {path});
    auto length = static_cast<DWORD>(lstrlenA(folder));
    while (length > 0 && folder[length - 1] != '\\' && folder[length - 1] != '/') {
        --length;
    }
    if (length == 0) {
        joinText(folder, {"."});
    } else {
        folder[length] = '\0';
    }
    return length <= TemporaryFolderLimit;
}

bool rewind(HANDLE file, DWORD& error) {
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        error = GetLastError();
        return false;
    }
    return true;
}

// Ends `file` where it has been written to and puts it on disk.
bool endHere(HANDLE file, DWORD& error) {
    if (SetEndOfFile(file) == 0 || FlushFileBuffers(file) == 0) {
        error = GetLastError();
        return false;
    }
    return true;
}

// Writes all of `bytes`; false with the system's error code when anything falls short.
bool writeAll(HANDLE file, const char* bytes, DWORD length, DWORD& error) {
    DWORD written = 0;
    if (WriteFile(file, bytes, length, &written, nullptr) == 0) {
        error = GetLastError();
        return false;
    }
    if (written != length) {
        error = ERROR_HANDLE_DISK_FULL;
        return false;
    }
    return true;
}

// Copies the whole content of `source` over `target`, from the start of
// both, and ends `target` there; both are on disk afterwards.
bool copyContent(HANDLE source, HANDLE target, DWORD& error) {
    if (!rewind(source, error) || !rewind(target, error)) {
        return false;
    }
    for (;;) {
        DWORD read = 0;
        if (ReadFile(source, CopyPiece, CopyPieceSize, &read, nullptr) == 0) {
            error = GetLastError();
            return false;
        }
        if (read == 0) {
            break;
        }
        if (!writeAll(target, CopyPiece, read, error)) {
            return false;
        }
    }
    return endHere(target, error);
}

// Replaces the content of the open `file` with `text`, on disk when this returns true.
bool writeText(HANDLE file, const char* text, DWORD& error) {
    return rewind(file, error) && writeAll(file, text, static_cast<DWORD>(lstrlenA(text)), error)
           && endHere(file, error);
}

// Gives `copy` the access rules of `file`, whose content it is to hold.
bool takeSecurity(HANDLE file, HANDLE copy) {
    DWORD needed = 0;
    return GetKernelObjectSecurity(file, DACL_SECURITY_INFORMATION, FileSecurity, sizeof FileSecurity, &needed) != 0
           && SetKernelObjectSecurity(copy, DACL_SECURITY_INFORMATION, FileSecurity) != 0;
}

// A new, empty file beside `path`, open in `file`, for its former content;
// INVALID_HANDLE_VALUE when none can be made there. The copy may be read by
// those who may read the file and no one else, from before it holds a byte,
// so also when the program is ended while it holds them; where the file's
// access rules cannot be given to it, no copy is made.
HANDLE createSafetyCopy(HANDLE file, const char* path, char (&copyPath)[MAX_PATH]) {
    char folder[MAX_PATH];
    if (!folderOf(path, folder) || GetTempFileNameA(folder, "qvl", 0, copyPath) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE copy = CreateFileA(copyPath, GENERIC_READ | GENERIC_WRITE | WRITE_DAC, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy != INVALID_HANDLE_VALUE && takeSecurity(file, copy)) {
        return copy;
    }
    if (copy != INVALID_HANDLE_VALUE) {
        CloseHandle(copy);
    }
    DeleteFileA(copyPath);
    return INVALID_HANDLE_VALUE;
}

// An existing file, open in `file`: its content goes to a safety copy first,
// and comes back from it when the new text does not get written whole.
void replaceContent(HANDLE file, const char* path, const char* text, FileWriteResult& result) {
    char copyPath[MAX_PATH];
    const HANDLE copy = createSafetyCopy(file, path, copyPath);
    if (copy == INVALID_HANDLE_VALUE) {
        // Nowhere to keep the old content: written in place as it is.
        result.written = writeText(file, text, result.error);
        result.mayBeDamaged = !result.written;
        return;
    }
    if (!copyContent(file, copy, result.error)) {
        // Without a whole copy the file is not touched.
        CloseHandle(copy);
        DeleteFileA(copyPath);
        return;
    }
    result.written = writeText(file, text, result.error);
    // The write's error is the one reported, also when putting back fails too.
    DWORD putBackError = ERROR_SUCCESS;
    const bool intact = result.written || copyContent(copy, file, putBackError);
    CloseHandle(copy);
    if (intact) {
        DeleteFileA(copyPath);
    } else {
        result.mayBeDamaged = true;
        joinText(result.keptIn, {copyPath});
    }
}

}  // namespace

FileWriteResult writeFileContent(const char* path, const char* text) {
    FileWriteResult result{};
    // Sharing as other programs expect of a text file: they may keep reading and writing it.
    const HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        result.error = GetLastError();
        return result;
    }
    // What gets written is flushed to disk before the handle closes.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        replaceContent(file, path, text, result);
        CloseHandle(file);
        return result;
    }
    result.written = writeText(file, text, result.error);
    CloseHandle(file);
    if (!result.written) {
        // The file is of this save's making: nothing is lost with the part that got written.
        DeleteFileA(path);
    }
    return result;
}
