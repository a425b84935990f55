#!/usr/bin/env bash
# lintian says nothing at all of the packages and their debug packages, pedantic and
# informational tags included: the hardening flags, the stripped sections, the machine-readable
# copyright. It would also say that it runs as root, so as root it runs as nobody, on copies
# that nobody can read.
# Usage: debian-lintian.sh BUILD VERSION
set -euo pipefail
. "$(dirname "$0")/debian-packages.sh"
linting="$(mktemp -d)"
trap 'rm -rf "$linting"' EXIT
chmod 755 "$linting"
for deb in "$cli" "$editor" "$cli_debug" "$editor_debug"; do
    [ -f "$deb" ] && cp "$deb" "$linting/"
done
chmod 644 "$linting"/*
as=()
[ "$(id -u)" -eq 0 ] && as=(runuser -u nobody --)
lint="$(cd "$linting" && "${as[@]}" lintian --pedantic -I ./* 2>&1 || true)"
[ -z "$lint" ] || fail "lintian reports:"$'\n'"$lint"
[ "$failed" -eq 0 ] && echo "package: lintian --pedantic -I says nothing"
exit "$failed"
