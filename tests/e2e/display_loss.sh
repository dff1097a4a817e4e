#!/usr/bin/env bash
# Takes the X server away from a running grellow, as when the session ends or a remote
# display drops: the program must then end by itself with an exit code, not die of a
# signal. Once with the open dialog up, once after it was cancelled, once with the About
# window open, each in an X server of its own under a window manager.
#
#   display_loss.sh BUILD_DIR DATA_DIR OUT_DIR
#
# A failure's screenshot goes to OUT_DIR. Every wait is bounded.
set -euo pipefail
shopt -s inherit_errexit

[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR DATA_DIR OUT_DIR" >&2; exit 2; }
bin="$(realpath -- "$1")/grellow"
[ -x "$bin" ] || { echo "e2e: no grellow built in $1" >&2; exit 1; }
data="$(realpath -- "$2")"
mkdir -p -- "$3"
out="$(realpath -- "$3")"

for tool in Xvfb openbox xdotool xprop import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/deps.sh" >&2; exit 1; }
done

rm -f -- "$out/failure.png"
work="$(mktemp -d "${TMPDIR:-/tmp}/grellow-display-loss.XXXXXX")"
source "$(dirname -- "${BASH_SOURCE[0]}")/session.sh"

# A crash shows in the exit status all the same; its core file is of no use here.
ulimit -c 0
# The program cannot remove its temporary folders when Qt ends it: keep them in ours.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

# Ends the X server; its window manager goes with it.
end_x() {
    step "the X server goes away"
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    poll 15 sh -c "! kill -0 $wm_pid" || fail "the window manager outlived its X server"
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
}

# Waits for grellow to end on its own and fails on a death by signal (a crash).
expect_own_end() {
    wait_app_end "when its X server went away"
    [ "$app_rc" -lt 128 ] || fail "grellow died of signal $((app_rc - 128)) (exit status $app_rc)"
    step "grellow ended by itself with exit code $app_rc"
}

# The open dialog that start-up brings up runs an event loop of its own.
scenario_open_dialog_up() {
    start_x
    launch_in "$work" "$data/people.csv"
    wait_window "people.csv" >/dev/null
    wait_window "Open" >/dev/null
    end_x
    expect_own_end
}

scenario_open_dialog_cancelled() {
    start_x
    launch_in "$work" "$data/people.csv"
    wait_window "people.csv" >/dev/null
    cancel_open_dialog
    end_x
    expect_own_end
}

scenario_about_open() {
    start_x
    launch_in "$work" "$data/people.csv"
    local main
    main="$(wait_window "people.csv")"
    cancel_open_dialog
    open_about "$main" >/dev/null
    end_x
    expect_own_end
}

scenario_open_dialog_up
scenario_open_dialog_cancelled
scenario_about_open
echo "e2e: display loss: all passed"
