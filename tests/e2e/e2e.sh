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

for tool in Xvfb openbox xdotool wmctrl xprop import identify convert gio; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/deps.sh" >&2; exit 1; }
done

rm -f -- "$out/failure.png"
work="$(mktemp -d "${TMPDIR:-/tmp}/grellow-e2e.XXXXXX")"
source "$(dirname -- "${BASH_SOURCE[0]}")/session.sh"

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
    wait_app_end
    [ "$app_rc" -eq "$1" ] || fail "grellow ended with exit code $app_rc, expected $1"
    if grep -q '^tk: ' "$work/app.log"; then
        cat "$work/app.log" >&2
        fail "grellow reported an error"
    fi
    step "grellow ended with exit code $app_rc"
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

files="$work/files"
mkdir -p "$files"
cp "$data/people.csv" "$data/orders.tab" "$data/right-to-left.csv" "$files/"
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

# How many of the first 12 columns of ink, from side $3 ("west" or "east"), are empty in
# the area $2 ("WxH+X+Y") of the picture $1: the gaps between the letters there.
ink_gaps() {
    convert "$1" -crop "$2" +repage -colorspace gray -threshold 60% -negate -trim +repage \
        -gravity "$3" -crop 12x100%+0+0 +repage -scale '12x1!' -threshold 0 txt:- |
        grep -c '#000000' || true
}

# An Arabic text of wide letters, too wide for the column its length gives it, is cut at
# its end: the "…" shows at the left, its three dots apart, and the start of the text
# whole at the right, its letters joined without a gap.
scenario_right_to_left_cut() {
    launch_in "$work" "$files/right-to-left.csv"
    local main
    main="$(wait_window "right-to-left.csv")"
    cancel_open_dialog
    screenshot "$main" right-to-left.png drawn
    local cell="88x26+62+53" # column a, row 1, with this machine's fonts
    [ "$(ink_gaps "$out/right-to-left.png" "$cell" west)" -ge 2 ] ||
        fail "the cut Arabic text shows no \"…\" at its left"
    [ "$(ink_gaps "$out/right-to-left.png" "$cell" east)" -eq 0 ] ||
        fail "the cut Arabic text does not start whole at its right"
    close_by_window_manager "$main"
    expect_exit 0
}

start_x
scenario_open_and_close
scenario_quit_by_shortcut
scenario_title_and_limits
scenario_right_to_left_cut
scenario_open_with_desktop_entry
echo "e2e: all passed"
