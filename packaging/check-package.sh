#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package: its files, its dependencies, its desktop entries, and that the
# game starts from the unpacked package and maps its first window under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls -t ${PACKAGE_BUILD:-build-package}/virelda_*.deb | head -n 1)
echo "Checking $deb"
fail() { echo "check-package: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/virelda ./usr/bin/virelda-levelcheck ./usr/bin/virelda-editor \
         ./usr/share/applications/virelda.desktop ./usr/share/applications/virelda-editor.desktop \
         ./usr/share/icons/hicolor/32x32/apps/virelda.png ./usr/share/icons/hicolor/128x128/apps/virelda.png; do
    grep -qx "$f" <<<"$contents" || fail "missing $f"
done
for n in $(seq 1 13); do
    grep -qx "./usr/share/virelda/levels/Level$n.lev" <<<"$contents" || fail "missing Level$n.lev"
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation qt6-translations-l10n; do
    grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
# Every dependency must be a package Debian has.
for d in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/ //g'); do
    apt-cache show "$d" > /dev/null 2>&1 || fail "no such Debian package: $d"
done

root=$(mktemp -d)
trap 'rm -rf "$root"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/virelda.desktop" "$root/usr/share/applications/virelda-editor.desktop"

# The unpacked game starts and maps a window.
display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display "$root/usr/bin/virelda" > /dev/null 2>&1 &
game=$!
mapped=no
for _ in $(seq 1 50); do
    if DISPLAY=$display xdotool search --onlyvisible --class virelda > /dev/null 2>&1; then mapped=yes; break; fi
    sleep 0.1
done
kill "$game" 2>/dev/null || true
[ "$mapped" = yes ] || fail "the unpacked game mapped no window"
echo "package ok: $(basename "$deb")"
