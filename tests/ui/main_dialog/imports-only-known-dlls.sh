#!/bin/sh
# Fails unless every DLL that PROGRAM imports is one of Windows' Known DLLs,
# which the system always takes from its own folder, with what they import
# in turn: any other DLL, imported, would be looked for first beside the
# program, where anyone may have put one. So the program also runs from its
# own single file. ntdll.dll is in every process before the program.
#
#   imports-only-known-dlls.sh OBJDUMP PROGRAM.exe
set -eu
[ $# -eq 2 ] || { echo "usage: imports-only-known-dlls.sh OBJDUMP PROGRAM.exe" >&2; exit 2; }
objdump=$1
program=$2

names=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
[ -n "$names" ] || { echo "$program: objdump names no imported DLL" >&2; exit 1; }

status=0
for name in $names; do
    case $(echo "$name" | tr '[:upper:]' '[:lower:]') in
    advapi32.dll | comdlg32.dll | gdi32.dll | kernel32.dll | msvcrt.dll | ntdll.dll | ole32.dll | oleaut32.dll \
        | shell32.dll | shlwapi.dll | user32.dll | ws2_32.dll)
        echo "$name" ;;
    *)
        echo "$program imports $name, which is not one of Windows' Known DLLs" >&2
        status=1 ;;
    esac
done
exit $status
