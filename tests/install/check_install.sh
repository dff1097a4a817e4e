#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what the desktop needs from it: the
# program, a valid desktop entry that hands files over, and the icon it names.
#
#   check_install.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build="$(realpath -- "$1")"
for tool in desktop-file-validate xmllint; do
    command -v "$tool" >/dev/null || { echo "install: $tool is missing; run scripts/deps.sh" >&2; exit 1; }
done

prefix="$(mktemp -d "${TMPDIR:-/tmp}/grellow-install.XXXXXX")"
trap 'rm -rf -- "$prefix"' EXIT
fail() { echo "install: FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/grellow.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/grellow.svg"
[ -x "$prefix/bin/grellow" ] || fail "no program at bin/grellow"
[ -f "$entry" ] || fail "no desktop entry at share/applications/grellow.desktop"
[ -f "$icon" ] || fail "no icon at share/icons/hicolor/scalable/apps/grellow.svg"

desktop-file-validate "$entry" || fail "the desktop entry is not valid"
xmllint --noout "$icon" || fail "the icon is not well-formed SVG"

value() { sed -n "s/^$1=//p" "$entry"; }
# Files given by path, several at once, each as a document of its own.
[ "$(value Exec)" = "grellow %F" ] || fail "Exec is \"$(value Exec)\", not \"grellow %F\""
[ "$(value Icon)" = grellow ] || fail "the entry names the icon \"$(value Icon)\""

# The MIME type the desktop gives each extension must be one the entry takes. A .tab file
# has no type of its own in the shared MIME database: its content makes it text/plain.
mime_types=";$(value MimeType)"
globs=/usr/share/mime/globs2
for ext in csv txt xls tab; do
    type=""
    [ -f "$globs" ] && type="$(awk -F: -v g="*.$ext" '$3 == g { print $2; exit }' "$globs")"
    if [ -z "$type" ]; then
        [ "$ext" = tab ] || [ ! -f "$globs" ] || fail "the MIME database knows no type for .$ext"
        type=text/plain
    fi
    case "$mime_types" in
    *";$type;"*) ;;
    *) fail ".$ext files are $type, which the entry's MimeType does not list" ;;
    esac
done
echo "install: program, desktop entry and icon in place under $prefix"
