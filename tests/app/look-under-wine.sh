#!/usr/bin/env bash
# The editor's windows side by side: the Linux build on a virtual X display and the Windows
# build under Wine on another, each window captured as it shows (the four pages, the About box
# and an error box) and compared pixel by pixel. A pixel differs when its colour is more than 5%
# away from the other's; a window fails when more than 5% of its pixels differ. The captures
# and a picture of the differences (in red) stay in OUT for a person to look at.
# Usage: look-under-wine.sh OUT KRVN-IE KRVN-IE.EXE      (WINEPREFIX names Wine's prefix)
set -euo pipefail
out="$(realpath -m "$1")"
linux="$(realpath "$2")"
windows="$(realpath "$3")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
limit=5
work="$(mktemp -d)"
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "look: $*" >&2
    [ -s "$work/program.log" ] && tail -n 20 "$work/program.log" >&2
    exit 1
}
rm -rf "$out"
mkdir -p "$out"
unset QT_QPA_PLATFORM
# Whatever the Linux build remembers stays in the run's folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_STATE_HOME="$work/home/state"
mkdir -p "$HOME"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The rules file of the pages, and one whose Refinery has no cost line, for an error box whose
# text names no path: the two systems write paths differently.
mkdir "$work/game" "$work/refused"
cp "$root/examples/Rules.txt" "$work/game/Rules.txt"
sed '/^\[ATRefinery\]/,/^\[/{/^Cost = /d}' "$root/examples/Rules.txt" >"$work/refused/Rules.txt"

# window NAME: the id of the shown window whose caption is NAME, once there is one.
window() {
    local id=""
    for _ in $(seq 1 240); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$id" ] && break
        sleep 0.5
    done
    [ -n "$id" ] || fail "no window named $1 after 120 s"
    # Drawn once it is shown: the first paint follows at once, a slow start's a moment later.
    sleep 1.5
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

# shoot SYSTEM PROGRAM...: the captures of one build, as OUT/SYSTEM-NAME.png.
shoot() {
    local system="$1" program
    shift
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    local xvfb=$!
    pids+=("$xvfb")
    local number
    read -r -t 30 number <&3 || fail "Xvfb did not start"
    export DISPLAY=":$number"

    (cd "$work/game" && exec "$@" >"$work/program.log" 2>&1) &
    program=$!
    pids+=("$program")
    local main page
    main="$(window KRVN-IE)"
    xdotool windowfocus --sync "$main"
    for page in 1 2 3 4; do
        import -window "$main" "$out/$system-page$page.png"
        keys ctrl+Tab
        sleep 0.7
    done
    keys alt+h a
    import -window "$(window About)" "$out/$system-about.png"
    kill "$program"
    wait "$program" 2>/dev/null || true

    (cd "$work/refused" && exec "$@" >"$work/program.log" 2>&1) &
    program=$!
    pids+=("$program")
    main="$(window KRVN-IE)"
    xdotool windowfocus --sync "$main"
    keys Tab Down Down Return Tab ctrl+a type:1234 Return
    import -window "$(window 'Korvane - Ini Editor')" "$out/$system-error.png"
    kill "$program"
    wait "$program" 2>/dev/null || true
    kill "$xvfb"
}

shoot linux "$linux"
shoot windows wine "$windows"

failed=0
for name in page1 page2 page3 page4 about error; do
    a="$out/linux-$name.png" b="$out/windows-$name.png"
    # Windows of other sizes are compared on the area of both, the rest counting as different.
    size="$(identify -format '%w %h' "$a") $(identify -format '%w %h' "$b")"
    read -r wa ha wb hb <<<"$size"
    w=$((wa > wb ? wa : wb)) h=$((ha > hb ? ha : hb))
    /usr/bin/convert "$a" -background '#ff00ff' -extent "${w}x${h}" "$work/a.png"
    /usr/bin/convert "$b" -background '#00ffff' -extent "${w}x${h}" "$work/b.png"
    differing="$(compare -metric AE -fuzz 5% "$work/a.png" "$work/b.png" \
        -highlight-color red "$out/difference-$name.png" 2>&1 || true)"
    percent="$(awk -v d="$differing" -v n=$((w * h)) 'BEGIN { printf "%.1f", 100 * d / n }')"
    echo "look: $name: $differing of $((w * h)) pixels differ ($percent%), Linux ${wa}x${ha}, Windows ${wb}x${hb}"
    if awk -v p="$percent" -v l="$limit" 'BEGIN { exit !(p > l) }'; then
        echo "look: $name differs in more than $limit% of its pixels; see $out" >&2
        failed=1
    fi
done
exit "$failed"
