#!/usr/bin/env bash
# Runs krvn-rules.exe under Wine on the golden cases of tests/data/cli (the same folders the
# Linux build is tested on): each case's exit code, standard output and resulting files must be
# the Linux build's, byte for byte. Standard error is not compared: Wine adds lines of its own.
# Then two processes save one file at once, again and again: every save must say so truly and
# both units must keep their last values. Usage: golden-under-wine.sh KRVN-RULES.EXE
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
    (cd "$work" && wine "$exe" "${args[@]}" <"$input" >"$scratch/$name.out" 2>/dev/null)
    code=$?
    problem=""
    [ "$code" = "$(cat "$folder/exit")" ] || problem="exit $code, expected $(cat "$folder/exit")"
    cmp -s "$scratch/$name.out" "$folder/stdout" || problem+=" standard output differs"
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
[ "$failed" -eq 0 ]
