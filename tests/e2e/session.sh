# Sourced by the end-to-end scripts, after they set `work` (a scratch folder) and `out`
# (where a failure's screenshot goes): a private home, an X server of their own under a
# window manager, grellow started in it, and the keys and windows a person would use.
# Every wait is bounded; a failure says what it waited for. The ids of what the scripts
# start are kept below, and what is still running at the end is stopped.

xvfb_pid=""
wm_pid=""
app_pid=""
other_pid="" # a grellow that a launcher started, so not a child of the script

cleanup() {
    # Only what the script started, by its own ids.
    for pid in "$app_pid" "$other_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "$app_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    rm -rf -- "$work"
}
trap cleanup EXIT

fail() {
    echo "e2e: FAIL: $*" >&2
    [ -f "$work/app.log" ] && sed 's/^/e2e: grellow: /' "$work/app.log" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$out/failure.png" 2>/dev/null &&
            echo "e2e: the screen at the failure: $out/failure.png" >&2
    fi
    exit 1
}

step() { echo "e2e: $*" >&2; }

# Polls a command until it succeeds, for at most $1 seconds.
poll() {
    local seconds="$1"
    shift
    local tries=$((seconds * 10))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Nothing the program or the window manager writes may land in the real home folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_ACCESSIBILITY=0 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY SESSION_MANAGER

start_x() {
    # The server picks a free display itself and names it once it takes connections.
    rm -f -- "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    poll 15 test -s "$work/display" || fail "the X server did not start ($(cat "$work/xvfb.log"))"
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    poll 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "the window manager did not start"
    step "X server $DISPLAY with openbox"
}

# Starts grellow in the folder $1 with the rest as its arguments.
launch_in() {
    local dir="$1"
    shift
    step "launch in $dir: grellow $*"
    (cd "$dir" && exec "$bin" "$@") >"$work/app.log" 2>&1 &
    app_pid=$!
}

# Waits for grellow to end by itself, then sets app_rc to its exit status.
wait_app_end() {
    poll 15 sh -c "! kill -0 $app_pid" || fail "grellow did not end${1:+ $1}"
    app_rc=0
    wait "$app_pid" || app_rc=$?
    app_pid=""
}

quote_regex() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g'; }

# The id of the visible window titled exactly $1. The X server is this script's own and
# runs one grellow at a time, so the title alone finds it.
find_window() {
    xdotool search --onlyvisible --name "^$(quote_regex "$1")\$" | head -n1 | grep .
}

wait_window() {
    local id
    poll 15 find_window "$1" || fail "no window titled \"$1\" came up"
    id="$(find_window "$1")"
    echo "$id"
}

wait_no_window() {
    poll 15 sh -c "! xdotool search --onlyvisible --name '^$(quote_regex "$1")\$'" ||
        fail "the window titled \"$1\" did not go away"
}

focus() {
    timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || fail "window $1 did not take the focus"
    poll 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $1 ]" || fail "window $1 is not the active one"
}

keys() { xdotool key --clearmodifiers --delay 50 "$@"; }

close_by_window_manager() { wmctrl -i -c "$1" || fail "the window manager would not close window $1"; }

cancel_open_dialog() {
    local dialog
    dialog="$(wait_window "Open")"
    focus "$dialog"
    keys Escape
    wait_no_window "Open"
}

# Help > About Grellow... from the keyboard: the File menu, two menus right, its one item.
open_about() {
    focus "$1"
    keys alt+f
    sleep 0.3
    keys Right Right Return
    wait_window "About"
}
