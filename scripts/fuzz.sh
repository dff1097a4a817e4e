#!/usr/bin/env bash
# Fuzzes the loader and the text stream side by side for the given number of seconds
# (default 60), from the seed corpus in tests/fuzz/corpus. Needs the fuzz build:
#   CXX=clang++ cmake -S . -B build-san -DGRELLOW_FUZZ=ON && cmake --build build-san
# What the runs find is kept in build-san/fuzz/, crashes in build-san/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${GRELLOW_FUZZ_BUILD:-build-san}"
work="$build/fuzz"
mkdir -p "$work/fuzz_loader" "$work/fuzz_stream" "$work/artifacts"
source scripts/sanitizer-env.sh

run() {
    local name="$1"
    shift
    "$build/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -dict=tests/fuzz/grellow.dict -artifact_prefix="$work/artifacts/$name-" \
        -print_final_stats=1 "$@" "$work/$name" tests/fuzz/corpus >"$work/$name.log" 2>&1
}

run fuzz_loader -max_len=8192 &
loader=$!
run fuzz_stream -max_len=1024 &
stream=$!
status=0
wait "$loader" || status=1
wait "$stream" || status=1

for name in fuzz_loader fuzz_stream; do
    log="$work/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    corpus=$(find "$work/$name" -type f | wc -l)
    echo "$name: ${runs:-?} runs, ${rate:-?} per second, corpus of $corpus inputs"
done
if [ "$status" -ne 0 ]; then
    for name in fuzz_loader fuzz_stream; do
        grep -q "^stat::number_of_executed_units" "$work/$name.log" && continue
        echo "--- $name found a fault:"
        tail -n 60 "$work/$name.log"
    done
    echo "Reproduce with: $build/tests/fuzz/<target> $work/artifacts/<file>"
fi
exit "$status"
