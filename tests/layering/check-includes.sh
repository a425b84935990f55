#!/usr/bin/env bash
# Every folder includes only the folders below it: rules/ and forms/ nothing of ours, controls/
# forms/, cli/ rules/, app/ and tools/ all but each other and cli/. And only rules/ reaches the
# library's own headers (rules/internal/, rules/posix/, rules/windows/); the others see the
# public ones. Prints each include that breaks this and fails.
#   check-includes.sh ROOT
set -euo pipefail
root="$1"

declare -A allowed=(
    [rules]="rules"
    [forms]="forms"
    [controls]="controls forms"
    [cli]="cli rules"
    [app]="app controls forms rules"
    [tools]="tools controls forms rules"
)

status=0
for folder in "${!allowed[@]}"; do
    while IFS=: read -r file line include; do
        target="${include#*\"}"
        target="${target%%\"*}"
        [[ $target == */* ]] || continue # a header beside the including file
        top="${target%%/*}"
        if [[ " ${allowed[$folder]} " != *" $top "* ]]; then
            echo "$file:$line: $folder/ includes $target, from a folder it must not depend on"
            status=1
        elif [[ $folder != rules && $target =~ ^rules/(internal|posix|windows)/ ]]; then
            echo "$file:$line: $folder/ includes $target, one of the rules library's own headers"
            status=1
        fi
    done < <(cd "$root" && grep -rn --include='*.cpp' --include='*.h' '^#include "' "$folder" || true)
done
exit "$status"
