#!/usr/bin/env bash
# File names as they come, on the real grellow in an X server of its own under a window
# manager: control characters in a name reach stderr only as visible escapes, whatever
# the line that names the file; a file whose name is not valid UTF-8 opens from the
# command line and shows as any other.
#
#   file_names.sh BUILD_DIR DATA_DIR OUT_DIR
#
# A failure's screenshot goes to OUT_DIR. Every wait is bounded.
set -euo pipefail
shopt -s inherit_errexit

[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR DATA_DIR OUT_DIR" >&2; exit 2; }
bin="$(realpath -- "$1")/grellow"
[ -x "$bin" ] || { echo "e2e: no grellow built in $1" >&2; exit 1; }
mkdir -p -- "$3"
out="$(realpath -- "$3")"

for tool in Xvfb openbox xdotool wmctrl xprop import identify compare perl; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing; run scripts/deps.sh" >&2; exit 1; }
done

rm -f -- "$out/failure.png"
work="$(mktemp -d "${TMPDIR:-/tmp}/grellow-file-names.XXXXXX")"
source "$(dirname -- "${BASH_SOURCE[0]}")/session.sh"

# The log with its control bytes made visible, so that a failure's report cannot reach
# the terminal raw either.
visible_log() { cat -v -- "$work/app.log" >"$work/app.visible" && mv -- "$work/app.visible" "$work/app.log"; }

# Any C0 control byte but the line end, DEL, or a C1 control character in UTF-8.
has_control_bytes() { ! perl -ne 'exit 1 if /[\x00-\x09\x0B-\x1F\x7F]|\xC2[\x80-\x9F]/' -- "$1"; }

# Starts grellow with a folder named $2 and expects the one line $3 on stderr, the name
# in it escaped; the message box comes up and is answered, as are the open dialog and
# the window.
check_named_folder() {
    local label="$1" name="$2" expected="$3"
    step "row: $label"
    local dir="$work/row"
    rm -rf -- "$dir"
    mkdir -p -- "$dir/$name"
    launch_in "$dir" "$name"
    local box
    box="$(wait_window "Grellow")"
    focus "$box"
    keys Return
    wait_no_window "Grellow"
    cancel_open_dialog
    close_by_window_manager "$(wait_window "Untitled")"
    wait_app_end
    [ "$app_rc" -eq 0 ] || fail "grellow ended with exit code $app_rc"
    if has_control_bytes "$work/app.log"; then
        visible_log
        fail "$label: a control byte reached stderr"
    fi
    local lines
    lines="$(grep '^tk: ' "$work/app.log" || true)"
    if [ "$lines" != "$expected" ]; then
        visible_log
        fail "$label: stderr does not read: $expected"
    fi
}

scenario_control_characters_escaped() {
    local folder=': it is a folder, not a file.'
    local row
    # label | name as bytes | the name as the line on stderr shows it
    local -a rows=(
        "terminal title, clear and red|"$'\e]0;TITLE\a\e[2J\e[31m red.csv''|\x1B]0;TITLE\x07\x1B[2J\x1B[31m red.csv'
        "carriage return|"$'a\rb.csv''|a\x0Db.csv'
        "line feed|"$'a\nb.csv''|a\x0Ab.csv'
        "tab|"$'a\tb.csv''|a\x09b.csv'
        "DEL|"$'a\x7fb.csv''|a\x7Fb.csv'
        "C1 control sequence introducer|"$'a\xc2\x9b31mb.csv''|a\x9B31mb.csv'
        "letters and a backslash stay|"$'caf\xc3\xa9 \\ \e[0m.csv''|café \ \x1B[0m.csv'
    )
    for row in "${rows[@]}"; do
        local label="${row%%|*}" rest="${row#*|}"
        check_named_folder "$label" "${rest%|*}" "tk: IOException: Cannot open “${rest##*|}”$folder"
    done
}

# Starts grellow in the folder $1 with the file $2, whose title is $3, and leaves the main
# window's picture in $4 once the open dialog is gone. Nothing may reach a message.
load_for_picture() {
    local dir="$1" name="$2" title="$3" picture="$4"
    launch_in "$dir" "$name"
    local main shown
    main="$(wait_window "$title")"
    shown="$(xprop -id "$main" _NET_WM_NAME)"
    [ "$shown" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] || fail "the title reads: $shown"
    cancel_open_dialog
    # Give the toolkit a moment to paint what it was last asked to.
    sleep 0.5
    import -window "$main" "$out/$picture" || fail "no screenshot of window $main"
    close_by_window_manager "$main"
    wait_app_end
    [ "$app_rc" -eq 0 ] || fail "grellow ended with exit code $app_rc"
    if grep -q '^tk: ' "$work/app.log"; then
        visible_log
        fail "grellow reported an error for $title"
    fi
}

# The bytes of the name open the file; the title shows U+FFFD for each byte that is not
# UTF-8, and the table is the one the same text under a plain name gives.
scenario_name_not_utf8() {
    local dir="$work/bytes"
    mkdir -p -- "$dir"
    printf 'x,y\n1,2\n' >"$dir/"$'bad\xff\xfebytes.csv'
    printf 'x,y\n1,2\n' >"$dir/plain.csv"
    load_for_picture "$dir" "plain.csv" "plain.csv" plain.png
    load_for_picture "$dir" $'bad\xff\xfebytes.csv' "bad��bytes.csv" not-utf8.png
    [ "$(identify -format '%k' "$out/plain.png")" -gt 2 ] || fail "the plain file's table is blank"
    local differing
    differing="$(compare -metric AE "$out/plain.png" "$out/not-utf8.png" null: 2>&1 || true)"
    [ "$differing" = 0 ] || fail "the table from the name that is not UTF-8 differs in $differing pixels"
    step "the name that is not UTF-8 opened and shows its table"
}

start_x
scenario_control_characters_escaped
scenario_name_not_utf8
echo "e2e: all passed"
