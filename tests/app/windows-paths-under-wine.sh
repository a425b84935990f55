#!/usr/bin/env bash
# Paths only Windows has, under Wine, in a real window on a virtual X display: the editor is
# started on a rules file named with a drive letter (Z:\...), with the \\?\ prefix, in a folder
# whose name is outside the ANSI code page, and by a path longer than 260 characters; each time
# the keyboard sets the Atreides Refinery's cost and saves, the file must hold it, and
# krvn-rules must read it by the same path and set it back. Then a file with the Read-only
# attribute (attrib +R): the save is refused in a box, and the file and its folder stay as they
# were. The boxes' words are the editor tests' to check; here, that a box shows and nothing is
# replaced.
# It runs in a Wine prefix of its own: Wine shows a prefix's windows on one X display at a time.
# Usage: windows-paths-under-wine.sh KRVN-IE.EXE KRVN-RULES.EXE
set -euo pipefail
exe="$(realpath "$1")"
cli="$(realpath "$2")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
xvfb="" program=""
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
failed=0
fail() {
    echo "windows paths: $*" >&2
    failed=1
}
# Whatever Wine puts into the Linux home goes into the run's own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8
mkdir -p "$HOME"
unset QT_QPA_PLATFORM

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 number <&3 || {
    echo "windows paths: Xvfb did not start" >&2
    exit 1
}
export DISPLAY=":$number"
wineboot --init >/dev/null 2>&1

# window PATTERN: the shown window whose caption matches, once there is one; empty after 60 s.
window() {
    local id=""
    for _ in $(seq 1 120); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        [ -n "$id" ] && break
        sleep 0.5
    done
    echo "$id"
}
keys() {
    local key
    for key in "$@"; do
        case "$key" in
        type:*) xdotool type --delay 50 "${key#type:}" ;;
        *) xdotool key --clearmodifiers "$key" ;;
        esac
        sleep 0.3
    done
}
# The Refinery's cost, set with the keyboard: Tab to the sidebar, Down twice, Enter, Tab to the
# cost field, the new value, Enter.
set_cost=(Tab Down Down Return Tab ctrl+a type:1234 Return)
# stop: File > Exit, and the editor gone.
stop() {
    keys alt+f x
    for _ in $(seq 1 40); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.5
    done
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=""
}
saved() { printf '%s' "$(diff "$root/examples/Rules.txt" "$1" | grep '^[<>]' | tr -d '\r')"; }
expected="$(printf '< Cost = 1400\n> Cost = 1234')"

# edits NAME FOLDER PATH: the editor started on PATH, the rules file in FOLDER (Linux's name).
edits() {
    local name="$1" folder="$2" path="$3"
    mkdir -p "$folder"
    cp "$root/examples/Rules.txt" "$folder/Rules.txt"
    (cd "$work" && exec wine "$exe" "$path" >"$work/program.log" 2>&1) &
    program=$!
    local id
    id="$(window '^KRVN-IE - Rules.txt')"
    if [ -z "$id" ]; then
        fail "$name: no window on the file (a box instead?)"
        kill "$program" 2>/dev/null || true
        program=""
        return
    fi
    sleep 1
    xdotool windowfocus --sync "$id"
    keys "${set_cost[@]}" ctrl+s
    for _ in $(seq 1 20); do
        [ "$(saved "$folder/Rules.txt")" = "$expected" ] && break
        sleep 0.5
    done
    stop
    if [ "$(saved "$folder/Rules.txt")" != "$expected" ]; then
        fail "$name: the save did not write the cost: $(saved "$folder/Rules.txt")"
        return
    fi
    local read
    read="$(wine "$cli" get "$path" Atreides/Refinery cost 2>&1 | tr -d "\r" || true)"
    if [ "$read" != 1234 ]; then
        fail "$name: krvn-rules get read: $read"
    elif ! wine "$cli" set "$path" Atreides/Refinery cost=1400 >/dev/null 2>&1 ||
        ! cmp -s "$root/examples/Rules.txt" "$folder/Rules.txt"; then
        fail "$name: krvn-rules set did not give the file back as it was"
    else
        echo "windows paths: $name: edited and saved, and krvn-rules read and set it"
    fi
}
# The Windows path of a Linux one on Wine's drive Z:, as long as it is (winepath cuts it at 260).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

plain="$work/plain"
edits "a path with a drive letter" "$plain" "$(windows_path "$plain/Rules.txt")"
prefixed="$work/prefixed"
edits "a path with the \\\\?\\ prefix" "$prefixed" "\\\\?\\$(windows_path "$prefixed/Rules.txt")"
# Cyrillic and Japanese: in none of the ANSI code pages, whichever the system has.
foreign="$work/Стратегия 戦略"
edits "a folder named outside the ANSI code page" "$foreign" "$(windows_path "$foreign/Rules.txt")"
deep="$work"
while [ ${#deep} -lt 300 ]; do deep="$deep/a-folder-of-the-mod-with-a-long-name"; done
long="$(windows_path "$deep/Rules.txt")"
edits "a path of ${#long} characters" "$deep" "$long"

locked="$work/locked"
mkdir "$locked"
cp "$root/examples/Rules.txt" "$locked/Rules.txt"
wine attrib +R "$(winepath -w "$locked/Rules.txt")" >/dev/null 2>&1
(cd "$locked" && exec wine "$exe" >"$work/program.log" 2>&1) &
program=$!
id="$(window '^KRVN-IE$')"
if [ -z "$id" ]; then
    fail "the editor on a read-only file showed no window"
else
    sleep 1
    xdotool windowfocus --sync "$id"
    keys "${set_cost[@]}" ctrl+s
    box="$(window '^Korvane - Ini Editor$')"
    [ -n "$box" ] || fail "a save of a read-only file showed no box"
    keys Return
    stop
    cmp -s "$root/examples/Rules.txt" "$locked/Rules.txt" || fail "the read-only file was replaced"
    listed="$(ls -A "$locked")"
    [ "$listed" = Rules.txt ] || fail "a refused save left: $listed"
    [ "$failed" -eq 0 ] && echo "windows paths: a file with the Read-only attribute: the save refused in a box, nothing replaced"
fi
exit "$failed"
