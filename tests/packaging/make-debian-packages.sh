#!/usr/bin/env bash
# Makes the Debian packages in the build folder with cpack, from what is built there, for the
# checks beside this script.
# Usage: make-debian-packages.sh BUILD
set -euo pipefail
cd "$1"
rm -f krvn-ie_*.deb krvn-rules_*.deb krvn-ie-dbgsym_*.ddeb krvn-rules-dbgsym_*.ddeb
cpack -G DEB >/dev/null
ls krvn-*.deb krvn-*.ddeb
