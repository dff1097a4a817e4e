#!/usr/bin/env bash
# Runs the real grellow binary in an X server of its own, under a real window manager,
# and drives it as a person would: keys, the open dialog, the window manager's close.
#
#   e2e.sh BUILD_DIR DATA_DIR OUT_DIR
#
# BUILD_DIR holds the built grellow, which is also installed from there into a scratch
# prefix to be started through its desktop entry. Screenshots go to OUT_DIR. Every wait is
# bounded; a failure says what it waited for.
set -euo pipefail
shopt -s inherit_errexit

[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR DATA_DIR OUT_DIR" >&2; exit 2; }
build="$(realpath -- "$1")"
bin="$build/grellow"
[ -x "$bin" ] || { echo "e2e: no grellow built in $build" >&2; exit 1; }
data="$(realpath -- "$2")"
mkdir -p -- "$3"
out="$(realpath -- "$3")"

for tool in Xvfb openbox xdotool wmctrl xprop import identify gio; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/deps.sh" >&2; exit 1; }
done

rm -f -- "$out/failure.png"
work="$(mktemp -d "${TMPDIR:-/tmp}/grellow-e2e.XXXXXX")"
xvfb_pid=""
wm_pid=""
app_pid=""
other_pid="" # a grellow that a launcher started, so not a child of this script

cleanup() {
    # Only what this script started, by its own ids.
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

# Saves window $1 as $2 in OUT_DIR; with a third argument "drawn", a blank picture fails.
screenshot() {
    # Give the toolkit a moment to paint what it was last asked to.
    sleep 0.5
    import -window "$1" "$out/$2" || fail "no screenshot of window $1"
    if [ "${3:-}" = drawn ]; then
        local colours
        colours="$(identify -format '%k' "$out/$2")"
        [ "$colours" -gt 2 ] || fail "the screenshot $2 is blank"
    fi
    step "screenshot: $out/$2"
}

# Waits for the program to end and checks its exit code.
expect_exit() {
    poll 15 sh -c "! kill -0 $app_pid" || fail "grellow did not end"
    local rc=0
    wait "$app_pid" || rc=$?
    app_pid=""
    [ "$rc" -eq "$1" ] || fail "grellow ended with exit code $rc, expected $1"
    if grep -q '^grellow: ' "$work/app.log"; then
        cat "$work/app.log" >&2
        fail "grellow reported an error"
    fi
    step "grellow ended with exit code $rc"
}

cancel_open_dialog() {
    local dialog
    dialog="$(wait_window "Open")"
    focus "$dialog"
    keys Escape
    wait_no_window "Open"
}

# File > Open... by its shortcut, then the path typed into the dialog's name field.
open_with_dialog() {
    local main="$1" path="$2"
    focus "$main"
    keys ctrl+o
    local dialog
    dialog="$(wait_window "Open")"
    focus "$dialog"
    xdotool type --delay 5 "$path"
    keys Return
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

close_by_window_manager() { wmctrl -i -c "$1" || fail "the window manager would not close window $1"; }

files="$work/files"
mkdir -p "$files"
cp "$data/people.csv" "$data/orders.tab" "$files/"
cp "$data/weather.txt" "$files/rain and sun.txt"
cp "$data/people.csv" "$files/report[*] & co.csv"

# A file handed over at launch, the open dialog at start, another file by Ctrl+O, the
# About window, and the main window closed by the window manager while About is open.
scenario_open_and_close() {
    launch_in "$work" "$files/people.csv"
    local main
    main="$(wait_window "people.csv")"
    cancel_open_dialog
    find_window "people.csv" >/dev/null || fail "cancelling the dialog changed the title"
    screenshot "$main" loaded.png drawn

    open_with_dialog "$main" "$files/orders.tab"
    main="$(wait_window "orders.tab")"
    screenshot "$main" reloaded.png drawn

    local about
    about="$(open_about "$main")"
    screenshot "$about" about.png drawn
    close_by_window_manager "$about"
    wait_no_window "About"
    sleep 0.3
    kill -0 "$app_pid" 2>/dev/null || fail "closing the About window ended the program"

    about="$(open_about "$main")"
    close_by_window_manager "$main"
    expect_exit 0
}

# A relative path with a blank, as a desktop hands it over, and File > Quit by Ctrl+Q.
scenario_quit_by_shortcut() {
    launch_in "$files" "rain and sun.txt"
    local main
    main="$(wait_window "rain and sun.txt")"
    cancel_open_dialog
    focus "$main"
    keys ctrl+q
    expect_exit 0
}

# The size limits window $1 hands the window manager, as "MIN_W MIN_H MAX_W MAX_H".
size_hints() {
    xprop -id "$1" WM_NORMAL_HINTS | awk '
        /program specified minimum size:/ { minw = $5; minh = $7 }
        /program specified maximum size:/ { maxw = $5; maxh = $7 }
        END { print minw, minh, maxw, maxh }'
}

# A name with Qt's modified-marker placeholder shows whole, and both windows hand the
# window manager their limits: the main window its content's plus the menu bar.
scenario_title_and_limits() {
    local name="report[*] & co.csv"
    launch_in "$work" "$files/$name"
    local main
    main="$(wait_window "$name")"
    cancel_open_dialog
    local shown
    shown="$(xprop -id "$main" _NET_WM_NAME)"
    [ "$shown" = "_NET_WM_NAME(UTF8_STRING) = \"$name\"" ] || fail "the title reads: $shown"

    local height bar
    height="$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p')"
    bar=$((height - 400)) # the content is 400 high when it opens
    [ "$bar" -gt 0 ] || fail "the main window is $height high, no room for its menu bar"
    local minw minh maxw maxh
    read -r minw minh maxw maxh <<<"$(size_hints "$main")"
    step "main window limits: $minw x $minh to $maxw x $maxh, menu bar $bar high"
    [ "$maxw $maxh" = "32000 $((32000 + bar))" ] || fail "the main window's maximum is \"$maxw $maxh\""
    # At its narrowest the menu bar may take more than one line.
    [ "$minw" = 64 ] && [ "${minh:-0}" -ge $((64 + bar)) ] ||
        fail "the main window's minimum is \"$minw $minh\""

    local about
    about="$(open_about "$main")"
    [ "$(size_hints "$about")" = "366 337 366 337" ] ||
        fail "the About window's limits are \"$(size_hints "$about")\""
    close_by_window_manager "$main"
    expect_exit 0
}

# "Open with Grellow": the installed desktop entry started by the desktop's own launcher
# with a file, which must reach the installed program as a document.
scenario_open_with_desktop_entry() {
    local prefix="$work/prefix"
    cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
    step "open with: gio launch grellow.desktop people.csv"
    PATH="$prefix/bin:$PATH" gio launch "$prefix/share/applications/grellow.desktop" \
        "$files/people.csv" >"$work/app.log" 2>&1 || fail "gio could not start the desktop entry"
    local main
    main="$(wait_window "people.csv")"
    other_pid="$(xdotool getwindowpid "$main")"
    [ "$(readlink "/proc/$other_pid/exe")" = "$prefix/bin/grellow" ] ||
        fail "the entry started $(readlink "/proc/$other_pid/exe"), not the installed program"
    cancel_open_dialog
    close_by_window_manager "$main"
    poll 15 sh -c "! kill -0 $other_pid" || fail "grellow did not end"
    other_pid=""
    step "the installed program ended"
}

start_x
scenario_open_and_close
scenario_quit_by_shortcut
scenario_title_and_limits
scenario_open_with_desktop_entry
echo "e2e: all passed"
