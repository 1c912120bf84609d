#!/bin/sh
# Checks that the files of a folder of C++ sources form layers: no include
# cycle among them, and the bottom file includes none of the others.
#
#   ui-layers.sh FOLDER BOTTOM      e.g. ui-layers.sh ui program_state
#
# A header and its .cpp count as one unit, so two .cpp files that include
# each other's headers form a cycle too.
set -eu
[ $# -eq 2 ] || { echo "usage: ui-layers.sh FOLDER BOTTOM" >&2; exit 2; }
folder=$1
bottom=$2
edges=$(mktemp)
trap 'rm -f "$edges" "$edges.loop"' EXIT

status=0
for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -f "$file" ] || continue
    name=$(basename "$file")
    unit=${name%.*}
    echo "$unit $unit" >>"$edges"
    for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)\.h".*/\1/p' "$file"); do
        [ -f "$folder/$included.h" ] || continue
        echo "$included $unit" >>"$edges"
        if [ "$unit" = "$bottom" ] && [ "$included" != "$bottom" ]; then
            echo "ui-layers: $name is the bottom layer but includes $included.h"
            status=1
        fi
    done
done

if ! tsort "$edges" >/dev/null 2>"$edges.loop"; then
    echo "ui-layers: include cycle among:" $(sed -n 's/^tsort: //p' "$edges.loop" | grep -v 'contains a loop' | awk '!seen[$0]++')
    status=1
fi
exit "$status"
