# Sourced by the checks of the Debian packages, with the build folder and the version: names the
# packages cpack made there (the two, and their debug packages) and gives fail.
build="$1" version="$2"
arch="$(dpkg --print-architecture)"
cli="$build/krvn-rules_${version}_$arch.deb"
editor="$build/krvn-ie_${version}_$arch.deb"
cli_debug="$build/krvn-rules-dbgsym_${version}_$arch.ddeb"
editor_debug="$build/krvn-ie-dbgsym_${version}_$arch.ddeb"
failed=0
fail() {
    echo "package: $*" >&2
    failed=1
}
# A missing debug package fails the check, which goes on with the rest.
for deb in "$cli" "$editor" "$cli_debug" "$editor_debug"; do
    [ -f "$deb" ] || fail "no $deb: cpack -G DEB in $build makes it"
done
[ -f "$cli" ] && [ -f "$editor" ] || exit 1
