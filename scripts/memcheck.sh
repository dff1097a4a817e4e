#!/usr/bin/env bash
# Runs the loader tests, and the small hostile files, under valgrind memcheck: any
# invalid read or write, use of uninitialised memory, or memory definitely lost fails.
# Needs the regular build in build/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
export QT_QPA_PLATFORM=offscreen QT_ACCESSIBILITY=0
memcheck=(valgrind --tool=memcheck --error-exitcode=1 --leak-check=full
          --errors-for-leak-kinds=definite --show-leak-kinds=definite --num-callers=30 -q)

"${memcheck[@]}" "$build/tests/tst_loader" -silent
"${memcheck[@]}" "$build/tests/tst_hostile" -silent \
    "loadsHostileFile:binary xls spreadsheet" \
    "loadsHostileFile:UTF-16 tab-separated text from a spreadsheet" \
    "loadsHostileFile:NUL bytes" "loadsHostileFile:invalid UTF-8" \
    "loadsHostileFile:UTF-16 with an odd byte count" \
    loadsFuzzFinds refusesWhatIsNoFile reportsFileVanishedAfterDialog
"${memcheck[@]}" "$build/tests/tst_textinputstream" -silent
echo "memcheck: no invalid access and nothing definitely lost"
