#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test: the
# suite (g++), the loader tests under valgrind memcheck, the suite again built by clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, and a minute of fuzzing.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs="$(nproc)"

echo "== format"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRELLOW_WERROR=ON -DGRELLOW_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== valgrind memcheck"
scripts/memcheck.sh build

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DGRELLOW_WERROR=ON -DGRELLOW_FUZZ=ON >/dev/null
cmake --build build-san -j"$jobs"
(source scripts/sanitizer-env.sh && ctest --test-dir build-san --output-on-failure -j"$jobs")

echo "== fuzzing"
scripts/fuzz.sh "${GRELLOW_FUZZ_SECONDS:-60}"

# Every stage above stops the script on a failure, so reaching here means all passed.
suite=$(ctest --test-dir build -N | grep -c "Test *#")
sanitized=$(ctest --test-dir build-san -N | grep -c "Test *#")
echo "== all stages"
echo "$((suite + sanitized)) passed, 0 failed"
