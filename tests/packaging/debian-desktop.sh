#!/usr/bin/env bash
# What the desktop reads from the packages: each one's AppStream data passes appstreamcli's check
# of the installed tree (no warning) and names only programs of its own package; the desktop
# entry is valid and opens the rules file's type, and the type is what GLib and xdg-mime find
# for a rules file by its name, in any case, and only for that name.
# Usage: debian-desktop.sh BUILD VERSION
set -euo pipefail
. "$(dirname "$0")/debian-packages.sh"
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
for deb in "$cli" "$editor"; do
    tree="$unpacked/$(dpkg-deb -f "$deb" Package)"
    dpkg-deb -x "$deb" "$tree"
    appstreamcli validate-tree --no-net "$tree" >"$unpacked/appstream" 2>&1 ||
        fail "appstreamcli on $(basename "$deb"):"$'\n'"$(cat "$unpacked/appstream")"
    metainfo=("$tree"/usr/share/metainfo/*.metainfo.xml)
    [ -f "${metainfo[0]}" ] || { fail "$(basename "$deb") has no AppStream data"; continue; }
    for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "${metainfo[@]}"); do
        [ -x "$tree/usr/bin/$binary" ] ||
            fail "the AppStream data of $(basename "$deb") names $binary, which is not in it"
    done
done

share="$unpacked/krvn-ie/usr/share"
desktop="$share/applications/krvn-ie.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
grep -qx 'MimeType=application/x-krvn-rules;' "$desktop" ||
    fail "the desktop entry does not open application/x-krvn-rules"

mkdir -p "$unpacked/home"
XDG_DATA_DIRS="$share:/usr/share" update-mime-database "$share/mime" ||
    fail "update-mime-database rejects the type"
for name in Rules.txt rules.txt RULES.TXT notes.txt; do
    printf '[HKScout]\r\nCost = 350\r\n' >"$unpacked/home/$name"
    # GLib's view and xdg-mime's, which match case-sensitive globs first.
    for tool in gio xdg-mime; do
        if [ "$tool" = gio ]; then
            type="$(XDG_DATA_HOME="$unpacked/home" XDG_DATA_DIRS="$share:/usr/share" \
                gio info -a standard::content-type "$unpacked/home/$name" |
                sed -n 's/^ *standard::content-type: //p')"
        else
            type="$(XDG_DATA_HOME="$unpacked/home" XDG_DATA_DIRS="$share:/usr/share" \
                XDG_CURRENT_DESKTOP= xdg-mime query filetype "$unpacked/home/$name")"
        fi
        if [ "$name" = notes.txt ] && [ "$type" = application/x-krvn-rules ]; then
            fail "$tool takes notes.txt for a rules file"
        elif [ "$name" != notes.txt ] && [ "$type" != application/x-krvn-rules ]; then
            fail "$tool says $name is $type, not application/x-krvn-rules"
        fi
    done
    rm "$unpacked/home/$name"
done
[ "$failed" -eq 0 ] && echo "package: AppStream data, desktop entry and file type checked"
exit "$failed"
