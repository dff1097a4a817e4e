#!/usr/bin/env bash
# Installs what is missing, builds, and starts Grellow with the given files.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target grellow -j"$(nproc)"
abs=()
for f in "$@"; do abs+=("$(realpath -- "$f")"); done
exec build/grellow "${abs[@]}"
