#!/bin/sh
# Fails unless every DLL that PROGRAM imports is one that Windows itself
# ships, so the program runs from its own single file:
#
#   imports-only-system-dlls.sh OBJDUMP PROGRAM.exe
set -eu
[ $# -eq 2 ] || { echo "usage: imports-only-system-dlls.sh OBJDUMP PROGRAM.exe" >&2; exit 2; }
objdump=$1
program=$2

names=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
[ -n "$names" ] || { echo "$program: objdump names no imported DLL" >&2; exit 1; }

status=0
for name in $names; do
    case $(echo "$name" | tr '[:upper:]' '[:lower:]') in
    advapi32.dll | bcrypt.dll | comctl32.dll | comdlg32.dll | gdi32.dll | kernel32.dll | msvcrt.dll | ntdll.dll | ole32.dll \
        | oleaut32.dll | shell32.dll | shlwapi.dll | user32.dll | version.dll | winspool.drv | ws2_32.dll)
        echo "$name" ;;
    *)
        echo "$program imports $name, which is not one of Windows' own DLLs" >&2
        status=1 ;;
    esac
done
exit $status
