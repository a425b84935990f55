#!/usr/bin/env bash
# The window with its window manager's frame on screens too small for it at their scale
# (1280 x 1024 at 200%, 1366 x 768 at 150%): the title bar and the borders stay on the screen.
# The offscreen platform has no frames, so this runs the editor on a virtual X display under a
# real window manager (openbox). Exits 77, which CTest counts as skipped, without those tools.
# Usage: frame-on-screen.sh PROGRAM RULES_FILE
set -euo pipefail
program="$(realpath "$1")"
rules="$(realpath "$2")"
for tool in Xvfb openbox xdotool xwininfo xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "frame-on-screen: $tool is not installed" >&2
        exit 77
    fi
done
work="$(mktemp -d)"
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "frame-on-screen: $*" >&2
    [ -s "$work/program.log" ] && tail -n 20 "$work/program.log" >&2
    exit 1
}

# One number of a window's xwininfo.
field() { sed -n "s/^ *$1: *//p" <<<"$2"; }

check() {
    local width="$1" height="$2" scale="$3"
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    local number
    read -r -t 30 number <&3 || fail "Xvfb did not start"
    export DISPLAY=":$number"
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    local settled=""
    for _ in $(seq 1 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; then
            settled=1
            break
        fi
        sleep 0.1
    done
    [ -n "$settled" ] || fail "openbox did not start"
    # The window manager takes a moment after announcing itself before it frames new windows,
    # longer on a busy machine.
    sleep 2

    rm -rf "$work/game"
    mkdir "$work/game"
    cp "$rules" "$work/game/Rules.txt"
    # Under AddressSanitizer, X's keyboard library reads a string past its end with strndup's
    # length, which the strict string checks report; that is the system's, not ours.
    (cd "$work/game" &&
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
            QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" exec "$program" \
            >"$work/program.log" 2>&1) &
    pids+=($!)
    local window=""
    for _ in $(seq 1 240); do
        window="$(xdotool search --onlyvisible --name '^KRVN-IE$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no window named KRVN-IE on ${width}x${height} at $scale"
    # The window manager says how wide the frame is once it has framed the window; the editor
    # fits itself again then.
    local extents=""
    for _ in $(seq 1 60); do
        extents="$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')"
        [ -n "$extents" ] && break
        sleep 0.5
    done
    [ -n "$extents" ] || fail "the window manager gave no frame extents"
    sleep 1

    local info left right top bottom x y w h
    info="$(xwininfo -id "$window")"
    x="$(field "Absolute upper-left X" "$info")"
    y="$(field "Absolute upper-left Y" "$info")"
    w="$(field Width "$info")"
    h="$(field Height "$info")"
    IFS=, read -r left right top bottom <<<"$extents"
    echo "${width}x${height} at $scale: window ${w}x${h} at $x,$y, frame $left,$right,$top,$bottom"
    if ((x - left < 0 || y - top < 0 || x + w + right > width || y + h + bottom > height)); then
        fail "the framed window reaches from $((x - left)),$((y - top)) to" \
            "$((x + w + right)),$((y + h + bottom)), off the ${width}x${height} screen"
    fi
}

check 1280 1024 2
check 1366 768 1.5
