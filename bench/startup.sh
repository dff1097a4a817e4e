#!/usr/bin/env bash
# Launch to shown window: Grellow opening a 1001-line file against a bare Qt window,
# side by side under a private Xvfb, repeated, medians compared.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS]
#
# "Shown" is the moment a mapped window carries the expected title: for Grellow the
# file's name, which the main window gets once the file is loaded; the bare window
# is given the same title. Grellow's open dialog comes up as well; it does not count.
# Also timed, for reference only: the bare window with one line of text, which makes it
# load fonts and draw text as every window with words in it must.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "${1:-$here/../build}")"
rounds="${2:-15}"
grellow="$build/grellow"
minimal="$build/bench/minimal_window"
for program in "$grellow" "$minimal"; do
    [ -x "$program" ] || { echo "missing $program: build with -DGRELLOW_BUILD_BENCH=ON" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The file: a heading line and 1001 data lines of 20 fields.
title="startup-1001x20.csv"
file="$work/$title"
awk 'BEGIN {
    srand(7)
    for (c = 1; c <= 20; c++) printf "Column %d%s", c, (c < 20 ? "," : "\n")
    for (r = 1; r <= 1001; r++)
        for (c = 1; c <= 20; c++)
            printf "%d.%02d%s", int(rand() * 10000), int(rand() * 100), (c < 20 ? "," : "\n")
}' >"$file"

# A display of our own: Xvfb picks a free number and tells it on the pipe.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$fd" display || { echo "Xvfb did not start" >&2; exit 1; }
exec {fd}<&-
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
export QT_ACCESSIBILITY=0

now_ns() { date +%s%N; }

# Starts the program and prints the milliseconds until its window with the title shows.
time_to_window() {
    local start end
    start=$(now_ns)
    "$@" >/dev/null 2>&1 &
    app_pid=$!
    until xdotool search --onlyvisible --name "^${title//./\\.}\$" >/dev/null 2>&1; do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            echo "the program ended before its window showed" >&2
            exit 1
        fi
    done
    end=$(now_ns)
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# One of each first: fonts, libraries and the file come into the caches.
time_to_window "$minimal" "$title" >/dev/null
time_to_window "$grellow" "$file" >/dev/null

bare=()
text=()
ours=()
for ((i = 1; i <= rounds; i++)); do
    bare+=("$(time_to_window "$minimal" "$title")")
    text+=("$(time_to_window "$minimal" "$title" "Line 0001 Column 1")")
    ours+=("$(time_to_window "$grellow" "$file")")
done

bare_median=$(printf '%s\n' "${bare[@]}" | median)
text_median=$(printf '%s\n' "${text[@]}" | median)
ours_median=$(printf '%s\n' "${ours[@]}" | median)
echo "bare Qt window, ms:            ${bare[*]}"
echo "bare Qt window with text, ms:  ${text[*]}"
echo "Grellow with the file, ms:     ${ours[*]}"
awk -v b="$bare_median" -v t="$text_median" -v o="$ours_median" 'BEGIN {
    r = o / b
    printf "medians: bare %.0f ms, with text %.0f ms, Grellow %.0f ms\n", b, t, o
    printf "Grellow / bare window: %.2f (at most 1.20: %s); / window with text: %.2f\n",
        r, (r <= 1.2 ? "met" : "MISSED"), o / t
}'
