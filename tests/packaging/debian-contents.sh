#!/usr/bin/env bash
# Each package holds its files and names its dependencies: krvn-rules needs no Qt, krvn-ie only
# recommends krvn-rules. The programs come stripped, without the compilers' .comment, and their
# debugging data lies in the -dbgsym packages under the programs' build IDs.
# Usage: debian-contents.sh BUILD VERSION
set -euo pipefail
. "$(dirname "$0")/debian-packages.sh"

# has DEB FILE...: each file is in the package.
has() {
    local deb="$1" contents f
    shift
    contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
    for f in "$@"; do
        grep -qxF "$f" <<<"$contents" || fail "$f is missing from $(basename "$deb")"
    done
}
has "$cli" ./usr/bin/krvn-rules ./usr/share/man/man1/krvn-rules.1.gz \
    ./usr/share/bash-completion/completions/krvn-rules \
    ./usr/share/zsh/vendor-completions/_krvn-rules \
    ./usr/share/fish/vendor_completions.d/krvn-rules.fish \
    ./usr/share/metainfo/example.korvane.krvn_rules.metainfo.xml \
    ./usr/share/lintian/overrides/krvn-rules \
    ./usr/share/doc/krvn-rules/copyright ./usr/share/doc/krvn-rules/changelog.gz
has "$editor" ./usr/bin/krvn-ie ./usr/share/man/man1/krvn-ie.1.gz \
    ./usr/share/applications/krvn-ie.desktop \
    ./usr/share/metainfo/example.korvane.krvn_ie.metainfo.xml \
    ./usr/share/mime/packages/krvn-ie.xml ./usr/share/doc/krvn-ie/copyright \
    ./usr/share/doc/krvn-ie/changelog.gz ./usr/share/doc/krvn-ie/dejavu-fonts-licence \
    ./usr/share/lintian/overrides/krvn-ie
for size in 16 32 48 64 128 256; do
    has "$editor" "./usr/share/icons/hicolor/${size}x${size}/apps/krvn-ie.png"
done

field() { dpkg-deb -f "$1" "$2"; }
grep -q qt6 <<<"$(field "$cli" Depends)" && fail "krvn-rules depends on Qt: $(field "$cli" Depends)"
grep -qw bash-completion <<<"$(field "$cli" Recommends)" ||
    fail "krvn-rules does not recommend bash-completion"
for dep in libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -qw "$dep" <<<"$(field "$editor" Depends)" || fail "krvn-ie does not depend on $dep"
done
# The editor runs without the command line, which it only recommends.
if grep -qw krvn-rules <<<"$(field "$editor" Depends)" ||
    ! grep -qxF "krvn-rules (= $version)" <<<"$(field "$editor" Recommends)"; then
    fail "krvn-ie should recommend krvn-rules (= $version), not depend on it"
fi

# The copyright file is machine-readable, which lets lintian check its fields.
for deb in "$cli" "$editor"; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/"$(field "$deb" Package)"/copyright |
        head -n 1 | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$(basename "$deb"): the copyright file is not in Debian's machine-readable format"
done

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
for pair in "$cli $cli_debug krvn-rules" "$editor $editor_debug krvn-ie"; do
    read -r deb debug program <<<"$pair"
    dpkg-deb -x "$deb" "$unpacked/$program"
    binary="$unpacked/$program/usr/bin/$program"
    sections="$(readelf -SW "$binary")"
    grep -qw -e .debug_info -e .comment <<<"$sections" &&
        fail "$program keeps its debugging data or .comment"
    [ -f "$debug" ] || continue
    dpkg-deb -x "$debug" "$unpacked/$program-debug"
    id="$(readelf -n "$binary" | sed -n 's/^ *Build ID: //p')"
    data="$unpacked/$program-debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    if [ -z "$id" ] || [ ! -f "$data" ]; then
        fail "$(basename "$debug") has no debugging data for $program's build ID ${id:-(none)}"
    elif ! readelf -SW "$data" | grep -qw .debug_info; then
        fail "$(basename "$debug"): $data holds no .debug_info"
    fi
    [ "$(field "$debug" Depends)" = "$program (= $version)" ] ||
        fail "$(basename "$debug") depends on $(field "$debug" Depends), not $program (= $version)"
done
[ "$failed" -eq 0 ] && echo "package: contents, dependencies and debugging data checked"
exit "$failed"
