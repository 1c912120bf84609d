// A program that a test puts beside quorvel.exe under the name of the help
// viewer, winhlp32.exe: started, it leaves its mark and ends.
#include <windows.h>

#include "tests/packaging/planted/leave_mark.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    leaveMark(nullptr);
    return 0;
}
