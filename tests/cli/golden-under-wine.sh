#!/usr/bin/env bash
# Runs krvn-rules.exe under Wine on the golden cases of tests/data/cli (the same folders the
# Linux build is tested on): each case's exit code, standard output and resulting files must be
# the Linux build's, byte for byte. Standard error is compared only where a case has the words
# Windows gives (stderr-windows): Wine may add lines of its own.
# Then two processes save one file at once, again and again: every save must say so truly and
# both units must keep their last values, and a save killed part way must leave no copy.
# Usage: golden-under-wine.sh KRVN-RULES.EXE
set -uo pipefail
exe="$(realpath "$1")"
cases="$(cd "$(dirname "$0")/../data/cli" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export LANG=C.UTF-8
failed=0 passed=0

for folder in "$cases"/*/; do
    name="$(basename "$folder")"
    work="$scratch/$name"
    mkdir -p "$work"
    [ -d "$folder/in" ] && cp -R "$folder/in/." "$work/"
    mapfile -t args <"$folder/args"
    input=/dev/null
    [ -f "$folder/stdin" ] && input="$folder/stdin"
    (cd "$work" && wine "$exe" "${args[@]}" <"$input" >"$scratch/$name.out" 2>"$scratch/$name.err")
    code=$?
    problem=""
    [ "$code" = "$(cat "$folder/exit")" ] || problem="exit $code, expected $(cat "$folder/exit")"
    cmp -s "$scratch/$name.out" "$folder/stdout" || problem+=" standard output differs"
    # Where the words differ on Windows, the case says what they are there.
    if [ -f "$folder/stderr-windows" ] && ! cmp -s "$scratch/$name.err" "$folder/stderr-windows"; then
        problem+=" standard error differs from stderr-windows: $(cat "$scratch/$name.err")"
    fi
    expected="$folder/in"
    [ -d "$folder/out" ] && expected="$folder/out"
    if [ -d "$expected" ]; then
        diff -r -q "$work" "$expected" >/dev/null || problem+=" files differ"
    fi
    if [ -n "$problem" ]; then
        echo "wine golden case $name: $problem" >&2
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done
echo "krvn-rules.exe under Wine: $passed golden cases as on Linux, $failed not"

# Two processes, each setting its own unit 15 times, all at once.
file="$scratch/concurrent/Rules.txt"
mkdir -p "$(dirname "$file")"
cp "$cases/set-two-units/in/Rules.txt" "$file"
saves() {
    local unit="$1" n
    for n in $(seq 1 15); do
        (cd "$(dirname "$file")" && wine "$exe" set Rules.txt "$unit" "cost=$2$n" 2>/dev/null) ||
            echo "save $n of $unit failed"
    done
}
saves Harkonnen/Scout h >"$scratch/h.log" &
saves '[ORKobra]' o >"$scratch/o.log" &
wait
# Each unit's last value, asked by name so that the check does not depend on list's columns.
costOf() {
    (cd "$(dirname "$file")" && wine "$exe" get Rules.txt "$1" cost 2>/dev/null) | tr -d '\r'
}
if [ -s "$scratch/h.log" ] || [ -s "$scratch/o.log" ] ||
    [ "$(costOf Harkonnen/Scout)" != h15 ] || [ "$(costOf '[ORKobra]')" != o15 ]; then
    echo "two processes saving at once under Wine lost a save:" >&2
    cat "$scratch/h.log" "$scratch/o.log" >&2
    failed=$((failed + 1))
else
    echo "krvn-rules.exe under Wine: two processes saving at once, 30 saves, none lost"
fi
# A save killed part way leaves no copy: the copy is marked for deletion until it is renamed,
# so the system removes it with the dead process's handle. A kill counts only when it provably
# came mid-save: the copy was there, and the rules file is still the old one afterwards; a
# save that ended first is started again.
killed="$scratch/killed"
mkdir -p "$killed"
cp "$cases/set-two-units/in/Rules.txt" "$killed/Rules.txt"
yes $'// filler, so that a save takes a while\r' | head -c 100000000 >>"$killed/Rules.txt"
cp "$killed/Rules.txt" "$scratch/killed-before"
landed=0
for attempt in 1 2 3 4 5; do
    (cd "$killed" && exec wine "$exe" set Rules.txt HScout "cost=$attempt" 2>/dev/null) &
    pid=$!
    for _ in $(seq 1 500); do
        [ -e "$killed/Rules2.txt" ] && break
        sleep 0.02
    done
    copied=0
    [ -e "$killed/Rules2.txt" ] && copied=1
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ "$copied" = 1 ] && cmp -s "$killed/Rules.txt" "$scratch/killed-before"; then
        landed=1
        break
    fi
    cp "$scratch/killed-before" "$killed/Rules.txt"
done
# The dead process's handles are closed by the Wine server once it sees the process gone.
for _ in $(seq 1 250); do
    [ -z "$(find "$killed" -name 'Rules2*')" ] && break
    sleep 0.02
done
if [ "$landed" = 0 ]; then
    echo "no kill landed mid-save in 5 tries: the copy's removal is unproven" >&2
    failed=$((failed + 1))
elif [ -n "$(find "$killed" -name 'Rules2*')" ]; then
    echo "a save killed under Wine left its copy:" $(cd "$killed" && ls) >&2
    failed=$((failed + 1))
else
    echo "krvn-rules.exe under Wine: a save killed part way left no copy"
fi
[ "$failed" -eq 0 ]
