#!/usr/bin/env bash
# Fails when the toolkit's files include each other in a cycle, or include anything but
# the toolkit's own files and system headers. X.h and X.cpp count as one unit: what
# X.cpp includes is as much X's dependency as what X.h does.
set -euo pipefail
cd "${1:-$(dirname "$0")/../src/toolkit}"
status=0
pairs=()
for file in *.h *.cpp; do
    unit="${file%.*}"
    pairs+=("$unit $unit")
    while read -r target; do
        if [[ "$target" == */* || ! -f "$target" ]]; then
            echo "$file includes \"$target\", which is not a file of the toolkit"
            status=1
        elif [ "${target%.*}" != "$unit" ]; then
            pairs+=("$unit ${target%.*}")
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(.*\)".*/\1/p' "$file")
done
if ! loops=$(printf '%s\n' "${pairs[@]}" | tsort 2>&1 >/dev/null); then
    echo "${loops//tsort: -: /}"
    status=1
fi
[ "$status" -eq 0 ] && echo "toolkit: no include cycle, no include from outside it"
exit "$status"
