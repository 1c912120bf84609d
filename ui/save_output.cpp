#include "save_output.h"

#include <commdlg.h>

#include "focus_after_command.h"
#include "joined_text.h"
#include "output_text.h"
#include "program.h"

namespace {

constexpr DWORD SaveFileNameSize = 256;

// Kept between saves, so each save dialog offers the name chosen last.
char SaveFileName[SaveFileNameSize];

bool askForFileName(HWND dialog) {
    OPENFILENAMEA request{};
    // The size without the later fields, which older systems reject.
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = dialog;
    request.hInstance = programInstance;
    request.lpstrFilter = "Text Files\0*.txt\0All Files\0*.*\0";
    request.lpstrFile = SaveFileName;
    request.nMaxFile = SaveFileNameSize;
    request.lpstrTitle = "Save File As";
    request.Flags = OFN_OVERWRITEPROMPT;
    request.lpstrDefExt = "txt";
    return GetSaveFileNameA(&request) != 0;
}

// The folder of `path` with its last separator, or "." for a bare name.
void folderOf(const char* path, char (&folder)[MAX_PATH]) {
    joinText(folder, {path});
    auto length = static_cast<std::size_t>(lstrlenA(folder));
    while (length > 0 && folder[length - 1] != '\\' && folder[length - 1] != '/') {
        --length;
    }
    if (length == 0) {
        joinText(folder, {"."});
    } else {
        folder[length] = '\0';
    }
}

// Writes the whole text; false with the system's error code when anything falls short.
bool writeWholeFile(const char* path, const char* text, DWORD& error) {
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_ARCHIVE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    const DWORD length = static_cast<DWORD>(lstrlenA(text));
    DWORD written = 0;
    bool complete = WriteFile(file, text, length, &written, nullptr) != 0;
    if (!complete) {
        error = GetLastError();
    } else if (written != length) {
        complete = false;
        error = ERROR_HANDLE_DISK_FULL;
    }
    if (CloseHandle(file) == 0 && complete) {
        complete = false;
        error = GetLastError();
    }
    return complete;
}

// An existing file is replaced only once the new content is wholly on disk
// beside it, so a failed save never destroys what the file held.
bool saveReplacing(const char* path, const char* text, DWORD& error) {
    char folder[MAX_PATH];
    char temporaryPath[MAX_PATH];
    folderOf(path, folder);
    if (GetTempFileNameA(folder, "qvl", 0, temporaryPath) == 0) {
        error = GetLastError();
        return false;
    }
    if (!writeWholeFile(temporaryPath, text, error)) {
        DeleteFileA(temporaryPath);
        return false;
    }
    if (MoveFileExA(temporaryPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = GetLastError();
        DeleteFileA(temporaryPath);
        return false;
    }
    return true;
}

// A failed save must not pass in silence: the user would think the passwords are on disk.
void reportSaveFailure(HWND dialog, DWORD error) {
    char reason[512];
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                       sizeof reason, nullptr) == 0) {
        joinText(reason, {"The system gave no reason."});
    }
    char message[1024];
    joinText(message, {"The passwords were not saved to\n", SaveFileName, "\n\n", reason});
    MessageBoxA(dialog, message, "Quorvel", MB_OK | MB_ICONERROR);
}

}  // namespace

void saveOutput(HWND dialog) {
    const HWND focusBefore = GetFocus();
    if (askForFileName(dialog)) {
        DWORD error = ERROR_SUCCESS;
        if (!saveReplacing(SaveFileName, OutputText, error)) {
            reportSaveFailure(dialog, error);
        }
    }
    restoreFocusAfterCommand(focusBefore);
}
