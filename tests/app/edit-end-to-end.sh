#!/usr/bin/env bash
# One edit as a modder makes it, in a real window on a virtual X display: the editor starts in
# a folder holding a copy of the example rules file, the keyboard picks the Atreides Refinery
# (Tab to the sidebar, Down twice, Enter), types a cost, sets it (Enter) and saves (Ctrl+S).
# The file the editor wrote is copied to RESULT, so that two builds of the editor (the Linux
# one and the Windows one under Wine) can be compared byte for byte.
# Usage: edit-end-to-end.sh RESULT PROGRAM [ARGUMENTS...]   (for example: wine krvn-ie.exe)
set -euo pipefail
result="$(realpath -m "$1")"
shift
# The program starts in the game's folder: paths to files are made absolute first.
command=()
for word in "$@"; do
    if [ -e "$word" ]; then command+=("$(realpath "$word")"); else command+=("$word"); fi
done
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
display_log="$work/xvfb.log"
program_log="$work/program.log"
xvfb="" program=""
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "edit-end-to-end: $*" >&2
    [ -s "$program_log" ] && tail -n 20 "$program_log" >&2
    exit 1
}

# The display's number comes from Xvfb itself, so runs side by side do not collide.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$display_log" 2>&1 &
xvfb=$!
read -r -t 30 number <&3 || fail "Xvfb did not start"
export DISPLAY=":$number"
unset QT_QPA_PLATFORM

mkdir "$work/game"
cp "$root/examples/Rules.txt" "$work/game/Rules.txt"
(cd "$work/game" && exec "${command[@]}" >"$program_log" 2>&1) &
program=$!

# The main window's caption is the program's name alone while it edits the start folder's file.
window=""
for _ in $(seq 1 240); do
    window="$(xdotool search --onlyvisible --name '^KRVN-IE$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "the editor ended before its window showed"
    sleep 0.5
done
[ -n "$window" ] || fail "no window named KRVN-IE after 120 s"
sleep 1
xdotool windowfocus --sync "$window"

press() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
}
press Tab Down Down Return Tab ctrl+a
xdotool type --delay 50 1234
sleep 0.3
press Return ctrl+s

for _ in $(seq 1 60); do
    cmp -s "$root/examples/Rules.txt" "$work/game/Rules.txt" || break
    sleep 0.5
done
cmp -s "$root/examples/Rules.txt" "$work/game/Rules.txt" && fail "the file was not saved"
# A save is a rename over the file; give a slow one time to finish before the copy.
sleep 1
cp "$work/game/Rules.txt" "$result"
