#!/usr/bin/env bash
# The installer as a modder runs it, under Wine in a prefix of its own made for the run: a
# silent install (/S) for the user alone (/CURRENTUSER) and one for every user (Wine's user is an
# administrator), each followed by the installed programs' --version and a silent uninstall,
# after which no file is left in the install folder and no key under the keys it wrote.
# Usage: windows-installer.sh SETUP.EXE VERSION
set -euo pipefail
setup="$(realpath "$1")"
version="$2"
work="$(mktemp -d)"
# Wine's menu builder copies each Start menu entry into the desktop menu of the Linux home:
# the run's own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
failed=0
fail() {
    echo "installer: $*" >&2
    failed=1
}

wineboot --init >/dev/null 2>&1
# A Windows path of the prefix as the Linux side sees it.
unix() { winepath -u "$1" 2>/dev/null; }
# The value of a folder variable of the Windows side (LOCALAPPDATA, ProgramData, ...).
windows_folder() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
has_key() { wine reg query "$1" >/dev/null 2>&1; }
# The keys and values of the registry files that name the editor, but for Wine's own records
# under Software\Wine (its menu builder's of the desktop entries it made for the Start menu's).
named() {
    awk '/^\[/ { key = $0 }
        tolower($0) ~ /krvn|korvane/ && key !~ /^\[Software\\\\Wine\\\\/ { print key " " $0 }' \
        "$WINEPREFIX"/*.reg | head -n 5
}

# check MODE OPTIONS FOLDER ROOT START_MENU: one install, its checks, its uninstall.
check() {
    local mode="$1" options="$2" folder="$3" root="$4" menu="$5"
    local uninstall_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KRVN-IE"
    local keys=("$uninstall_key" "$root\\Software\\Classes\\Applications\\krvn-ie.exe"
        "$root\\Software\\Classes\\.txt\\OpenWithList\\krvn-ie.exe")
    # Wine waits for a program to end, and the installer ends once it has done everything.
    # shellcheck disable=SC2086
    wine "$setup" /S $options >/dev/null 2>&1 || fail "$mode: the installer failed"
    local installed
    installed="$(unix "$folder")"
    local file
    for file in krvn-ie.exe krvn-rules.exe uninstall.exe README.md copyright.txt \
        dejavu-fonts-licence.txt; do
        [ -f "$installed/$file" ] || fail "$mode: $folder\\$file was not installed"
    done
    if [ -e "$installed/krvn-ie.ini" ]; then
        fail "$mode: the mark of the portable form was installed"
    fi
    [ -f "$(unix "$menu")/KRVN-IE.lnk" ] || fail "$mode: no KRVN-IE in the Start menu ($menu)"
    local key
    for key in "${keys[@]}"; do
        has_key "$key" || fail "$mode: the key $key is missing"
    done
    wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        grep -q "REG_SZ *$version\$" || fail "$mode: Apps does not show the version $version"
    wine reg query "$root\\Software\\Classes\\Applications\\krvn-ie.exe\\shell\\open\\command" \
        /ve 2>/dev/null | grep -qF "\"$folder\\krvn-ie.exe\" \"%1\"" ||
        fail "$mode: Open with does not start the installed editor with the file"
    local name
    for name in krvn-ie krvn-rules; do
        wine "$installed/$name.exe" --version 2>/dev/null | tr -d '\r' | grep -qx ".* $version" ||
            fail "$mode: the installed $name.exe does not say its version $version"
    done

    # The uninstaller starts a copy of itself from the temporary folder and ends at once; the
    # copy has done its work once every program of the prefix has ended.
    wine "$installed/uninstall.exe" /S >/dev/null 2>&1 || fail "$mode: the uninstaller failed"
    wineserver -w
    if [ -e "$installed" ]; then
        fail "$mode: the uninstall left $(find "$installed" | tr '\n' ' ')"
    fi
    if [ -e "$(unix "$menu")/KRVN-IE.lnk" ]; then
        fail "$mode: the uninstall left the Start menu entry"
    fi
    for key in "${keys[@]}"; do
        if has_key "$key"; then
            fail "$mode: the uninstall left the key $key"
        fi
    done
    # Nor any other key or value that names the editor: the registry is on disk once the
    # prefix's programs have ended.
    local left
    left="$(named)"
    [ -z "$left" ] || fail "$mode: the registry still names the editor: $left"
    # The user's key for .txt was made for the list of "Open with" alone.
    if [ "$root" = HKCU ] && has_key "HKCU\\Software\\Classes\\.txt"; then
        fail "$mode: the uninstall left HKCU's key for .txt"
    fi
    if [ "$failed" -eq 0 ]; then
        echo "installer: $mode: installed into $folder, ran, uninstalled whole"
    fi
}

check "for the user" /CURRENTUSER "$(windows_folder LOCALAPPDATA)\\Programs\\KRVN-IE" HKCU \
    "$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
check "for every user" "" "$(windows_folder ProgramFiles)\\KRVN-IE" HKLM \
    "$(windows_folder ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
exit "$failed"
