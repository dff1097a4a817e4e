#!/usr/bin/env bash
# The Edit commands from the keyboard, on the real grellow in an X server of its own under
# a window manager: the shortcuts, the menu opened by its access key and after Escape left
# the menu bar holding the keyboard, Ctrl+C in an empty list, and keys that must not wait
# on another program owning the clipboard. What a command did is read off the X
# clipboard, as another program would paste it.
#
#   edit_keys.sh BUILD_DIR DATA_DIR OUT_DIR
#
# A failure's screenshot goes to OUT_DIR. Every wait is bounded.
set -euo pipefail
shopt -s inherit_errexit

[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR DATA_DIR OUT_DIR" >&2; exit 2; }
bin="$(realpath -- "$1")/grellow"
[ -x "$bin" ] || { echo "e2e: no grellow built in $1" >&2; exit 1; }
mkdir -p -- "$3"
out="$(realpath -- "$3")"

for tool in Xvfb openbox xdotool xclip wmctrl import; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/deps.sh" >&2; exit 1; }
done

rm -f -- "$out/failure.png"
work="$(mktemp -d "${TMPDIR:-/tmp}/grellow-edit-keys.XXXXXX")"
source "$(dirname -- "${BASH_SOURCE[0]}")/session.sh"

printf 'a,b\n1,2\n3,4\n5,6\n' >"$work/edit.csv"
all_rows=$'0001\t1\t2\n0002\t3\t4\n0003\t5\t6'

# Where things are in the main window, with the fonts the test machine has: the menu bar
# is 19 pixels high, the heading row 18, a row 30.
edit_title=(56 9)
row2=(40 96)

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# Puts a text of the script's own on the clipboard, so a command that copies nothing shows.
clear_clipboard() {
    printf 'before' | timeout 5 xclip -i -selection clipboard 2>/dev/null
    poll 5 sh -c '[ "$(timeout 5 xclip -o -selection clipboard)" = before ]' ||
        fail "the clipboard would not take the script's text"
}

# Waits for the clipboard to hold $2, after the steps named $1.
expect_clipboard() {
    local expected="$2"
    poll 5 sh -c '[ "$(timeout 5 xclip -o -selection clipboard)" = "$1" ]' sh "$expected" ||
        fail "after $1 the clipboard holds \"$(clipboard)\", not \"$expected\""
    step "after $1 the clipboard holds what was asked"
}

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

scenario_shortcuts_and_menus() {
    launch_in "$work" "$work/edit.csv"
    local main
    main="$(wait_window "edit.csv")"
    cancel_open_dialog
    focus "$main"

    clear_clipboard
    click "$main" "${row2[@]}"
    keys ctrl+c
    expect_clipboard "a click on row 2, Ctrl+C" $'0002\t3\t4'

    clear_clipboard
    keys ctrl+a ctrl+c
    expect_clipboard "Ctrl+A, Ctrl+C" "$all_rows"

    clear_clipboard
    click "$main" "${row2[@]}"
    keys ctrl+Insert
    expect_clipboard "a click on row 2, Ctrl+Insert" $'0002\t3\t4'

    clear_clipboard
    keys ctrl+a XF86Copy
    expect_clipboard "Ctrl+A, the Copy key" "$all_rows"

    clear_clipboard
    click "$main" "${row2[@]}"
    keys alt+e a
    sleep 0.3
    keys alt+e c
    expect_clipboard "Alt+E A, Alt+E C" "$all_rows"

    clear_clipboard
    click "$main" "${row2[@]}"
    keys alt+f
    sleep 0.3
    keys Escape
    sleep 0.3
    click "$main" "${edit_title[@]}"
    sleep 0.5
    keys c
    expect_clipboard "Alt+F, Escape, the Edit menu clicked, C" $'0002\t3\t4'

    close_by_window_manager "$main"
    expect_quiet_end
}

# Nothing loaded: Ctrl+C copies nothing and writes nothing.
scenario_copy_in_empty_list() {
    launch_in "$work"
    local main
    main="$(wait_window "Untitled")"
    cancel_open_dialog
    focus "$main"
    clear_clipboard
    click "$main" 200 200
    keys ctrl+c ctrl+a ctrl+c
    sleep 0.5
    [ "$(clipboard)" = before ] || fail "Ctrl+C in an empty list copied \"$(clipboard)\""
    close_by_window_manager "$main"
    expect_quiet_end
}

# Another program owns the clipboard: typing in the open dialog and moving about the list
# ask it for nothing, and with that program stopped the keys still arrive at once.
scenario_keys_wait_on_no_clipboard() {
    printf 'a,b\n7,8\n' >"$work/second.csv"
    local owner_log="$work/owner.log" owner_pid
    # Killed in the end, or by timeout should the script stop while it is stopped.
    printf 'held by another program' |
        timeout -s KILL 100 xclip -i -verbose -selection clipboard >/dev/null 2>"$owner_log" &
    owner_pid=$!
    requests() { grep -c 'Waiting for selection request number' "$owner_log"; }
    poll 5 grep -q 'request number 1' "$owner_log" || fail "xclip did not take the clipboard"
    [ "$(clipboard)" = "held by another program" ] || fail "the clipboard's owner does not answer"
    local served
    served="$(requests)"

    launch_in "$work" "$work/edit.csv"
    local main dialog
    main="$(wait_window "edit.csv")"
    dialog="$(wait_window "Open")"
    focus "$dialog"
    xdotool type --delay 20 "abcde"
    keys Escape
    wait_no_window "Open"
    focus "$main"
    click "$main" "${row2[@]}"
    keys Down Down Up End Home
    sleep 0.5
    [ "$(requests)" = "$served" ] ||
        fail "typing and the arrow keys asked the clipboard's owner $(($(requests) - served)) times"
    step "typing in the open dialog and the arrow keys in the list asked the clipboard nothing"

    kill -STOP "$owner_pid"
    keys ctrl+o
    dialog="$(wait_window "Open")"
    focus "$dialog"
    xdotool type --delay 20 "$work/second.csv"
    keys Return
    wait_window "second.csv" >/dev/null
    step "with the clipboard's owner stopped, a typed name opened its file"
    kill -KILL "$owner_pid"
    wait "$owner_pid" 2>/dev/null || true

    close_by_window_manager "$main"
    expect_quiet_end
}

# Waits for the program to end with 0, having written nothing at all.
expect_quiet_end() {
    wait_app_end
    [ "$app_rc" -eq 0 ] || fail "grellow ended with exit code $app_rc"
    [ ! -s "$work/app.log" ] || fail "grellow wrote to stderr"
    step "grellow ended with exit code 0 and wrote nothing"
}

start_x
scenario_shortcuts_and_menus
scenario_copy_in_empty_list
scenario_keys_wait_on_no_clipboard
echo "e2e: edit keys: all passed"
