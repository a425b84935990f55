#!/usr/bin/env bash
# The portable zip as a modder uses it, under Wine in a prefix of its own made for the run, in a
# real window on a virtual X display. Unpacked, the editor runs on a game's rules file, a value
# is set with the keyboard (the Atreides Refinery's cost) and the editor ends without a save.
# Then nothing of the editor's is in the prefix's AppData folders, the registry names nothing
# of it, and its settings and the journal of the unsaved value lie beside krvn-ie.exe. A second
# run brings the value back, and Ctrl+S saves it into the rules file.
# Usage: windows-portable.sh ZIP
set -euo pipefail
zip="$(realpath "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
# Whatever Wine puts into the Linux home goes into the run's own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
xvfb="" program=""
finish() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "portable: $*" >&2
    [ -s "$work/program.log" ] && tail -n 20 "$work/program.log" >&2
    exit 1
}

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 number <&3 || fail "Xvfb did not start"
export DISPLAY=":$number"
wineboot --init >/dev/null 2>&1
wineserver -w
users="$WINEPREFIX/drive_c/users"
# What the prefix's profiles and registry hold of the editor: its names, and Qt's own settings.
ours() {
    find "$users" -ipath '*appdata*' \( -iname '*krvn*' -o -iname '*korvane*' -o -iname 'QtProject*' \) \
        2>/dev/null || true
    grep -ih -e krvn -e korvane -e QtProject "$WINEPREFIX"/*.reg 2>/dev/null || true
}
before="$(find "$users" -ipath '*appdata*' | sort)"
[ -z "$(ours)" ] || fail "the new prefix already has: $(ours)"

mkdir "$work/portable" "$work/game"
unzip -q "$zip" -d "$work/portable"
[ -f "$work/portable/krvn-ie.ini" ] || fail "the zip has no krvn-ie.ini beside krvn-ie.exe"
cp "$root/examples/Rules.txt" "$work/game/Rules.txt"

# focus NAME: waits for a window whose caption is NAME and gives it the keyboard.
focus() {
    local window=""
    for _ in $(seq 1 60); do
        window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no window named $1 after 30 s"
    sleep 1
    xdotool windowfocus --sync "$window"
}

# run KEYS...: starts the unpacked editor in the game's folder, presses the keys (type:TEXT
# types the text, window:NAME waits for that window), and waits for the editor to end.
run() {
    (cd "$work/game" && exec wine "$work/portable/krvn-ie.exe" >"$work/program.log" 2>&1) &
    program=$!
    local window=""
    for _ in $(seq 1 240); do
        window="$(xdotool search --onlyvisible --name '^KRVN-IE\*?$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        kill -0 "$program" 2>/dev/null || fail "the editor ended before its window showed"
        sleep 0.5
    done
    [ -n "$window" ] || fail "no window named KRVN-IE after 120 s"
    sleep 1
    xdotool windowfocus --sync "$window"
    local key
    for key in "$@"; do
        case "$key" in
        type:*) xdotool type --delay 50 "${key#type:}" ;;
        window:*) focus "${key#window:}" ;;
        *) xdotool key --clearmodifiers "$key" ;;
        esac
        sleep 0.3
    done
    for _ in $(seq 1 60); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.5
    done
    kill -0 "$program" 2>/dev/null && fail "the editor did not end after File > Exit"
    program=""
    wineserver -w
}

# The Refinery's cost set (Tab to the sidebar, Down twice, Enter, Tab to the cost), the Open
# dialog shown and cancelled (Qt's own would keep the folder it showed in the registry), then
# File > Exit: no save.
run Tab Down Down Return Tab ctrl+a type:1234 Return ctrl+o "window:Open rules file" Escape \
    "window:KRVN-IE\*" alt+f x
cmp -s "$root/examples/Rules.txt" "$work/game/Rules.txt" || fail "the first run saved the file"
[ -z "$(ours)" ] || fail "the editor wrote into the prefix: $(ours)"
after="$(find "$users" -ipath '*appdata*' | sort)"
[ "$before" = "$after" ] ||
    fail "the prefix's AppData folders changed: $(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')"
grep -q 'recentFiles' "$work/portable/krvn-ie.ini" ||
    fail "krvn-ie.ini beside the editor does not hold the recent files"
ls "$work/portable/krvn-ie-data/journal/"*.json >/dev/null 2>&1 ||
    fail "no journal in krvn-ie-data\\journal beside the editor"

# The second run takes the value in as unsaved; Ctrl+S writes it, and nothing else.
run ctrl+s alt+f x
changes="$(diff "$root/examples/Rules.txt" "$work/game/Rules.txt" | grep '^[<>]' || true)"
[ "$changes" = "$(printf '< Cost = 1400\r\n---\n> Cost = 1234\r' | grep '^[<>]')" ] ||
    fail "the second run did not save the value brought back: ${changes:-no change}"
[ -z "$(ours)" ] || fail "the second run wrote into the prefix: $(ours)"
echo "portable: the zip's editor kept its settings and journal beside itself, nothing in AppData" \
    "or the registry, and brought the unsaved value back"
