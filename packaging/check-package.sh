#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian packages that `make package` built: lintian, the files and where they lie,
# the dependencies, the stripped programs and their debug symbols, the AppStream metadata, the
# desktop entries, the level files' MIME type, the manual pages, the programs' --help and
# --version, and that the game starts from the unpacked package and maps its first window
# under Xvfb.
#
#   packaging/check-package.sh        (PACKAGE_BUILD=build-package: where the packages are)
set -euo pipefail
cd "$(dirname "$0")/.."
# No `| grep -q` or `| head` below: with pipefail, the writer's SIGPIPE would fail the check.
fail() {
    echo "check-package: $*" >&2
    exit 1
}

# debian/changelog holds the version; the build reads it from there, and the programs' --version
# and the metadata below must say the same.
version=$(dpkg-parsechangelog -S Version)
# The day as the changelog writes it, in the changelog's own time zone.
release_date=$(date -d "$(dpkg-parsechangelog -S Date | awk '{print $2, $3, $4}')" +%F)
folder=${PACKAGE_BUILD:-build-package}
deb=$(ls "$folder"/virelda_"$version"_*.deb)
dbgsym=$(ls "$folder"/virelda-dbgsym_"$version"_*.deb)
changes=$(ls "$folder"/virelda_"$version"_*.changes)
echo "Checking $deb and $(basename "$dbgsym")"

# lintian: no error, no warning, and no info tag without an override that says why.
lintian --fail-on error,warning,info --display-info "$changes" || fail "lintian is not content"

root=$(mktemp -d)
trap 'rm -rf "$root"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2> /dev/null || true' EXIT
dpkg-deb -x "$deb" "$root"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
app=de.osmarasoft.Virelda
editor=de.osmarasoft.VireldaEditor
for f in usr/games/virelda usr/games/virelda-levelcheck usr/games/virelda-editor usr/games/virelda-levelgen \
    usr/share/applications/$app.desktop usr/share/applications/$editor.desktop \
    usr/share/metainfo/$app.metainfo.xml usr/share/metainfo/$editor.metainfo.xml \
    usr/share/mime/packages/virelda.xml \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-virelda-level.svg \
    usr/share/icons/hicolor/32x32/apps/virelda.png usr/share/icons/hicolor/128x128/apps/virelda.png \
    usr/share/man/man6/virelda.6.gz usr/share/man/man6/virelda-editor.6.gz \
    usr/share/man/man6/virelda-levelcheck.6.gz usr/share/man/man6/virelda-levelgen.6.gz \
    usr/share/doc/virelda/copyright usr/share/doc/virelda/changelog.gz; do
    grep -qx "./$f" <<< "$contents" || fail "missing /$f"
done
levels=$root/usr/share/games/virelda/levels
for n in $(seq 1 13); do
    [ -f "$levels/Level$n.lev" ] || fail "missing Level$n.lev in /usr/share/games/virelda/levels"
done
for n in $(seq 14 25); do
    [ -f "$levels/../levels2/Level$n.lev" ] || fail "missing Level$n.lev in /usr/share/games/virelda/levels2"
done
if grep -q '^\./usr/bin/' <<< "$contents"; then fail "programs in /usr/bin instead of /usr/games"; fi

# Stripped programs; their debug symbols in the -dbgsym package, one file per program.
for program in virelda virelda-levelcheck virelda-editor virelda-levelgen; do
    grep -q ', stripped' <<< "$(file -b "$root/usr/games/$program")" || fail "$program is not stripped"
done
debug_files=$(dpkg-deb -c "$dbgsym" | awk '{print $6}' | grep -c '^\./usr/lib/debug/\.build-id/.*\.debug$' || true)
[ "$debug_files" -eq 4 ] || fail "the -dbgsym package holds $debug_files debug files, not 4"

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
    grep -q "\b$d\b" <<< "$depends" || fail "Depends lacks $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Every dependency must be a package Debian has.
for d in $(tr ',|' '\n\n' <<< "$depends" | sed 's/(.*)//; s/ //g'); do
    apt-cache show "$d" > /dev/null 2>&1 || fail "no such Debian package: $d"
done

# AppStream: each file alone, then the whole tree with the desktop entries and icons.
appstreamcli validate --no-net --strict "$root"/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
appstreamcli validate-tree --no-net --strict "$root" || fail "AppStream metadata in the installed tree"
for id in $app $editor; do
    metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    grep -q "<id>$id</id>" "$metainfo" || fail "$id.metainfo.xml has another id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$id: launchable"
    grep -q "<release version=\"$version\" date=\"$release_date\"" "$metainfo" || fail "$id: no release $version of $release_date"
done

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries"
editor_entry=$root/usr/share/applications/$editor.desktop
grep -qx 'MimeType=application/x-virelda-level;' "$editor_entry" || fail "the editor does not declare level files"
grep -qx 'Exec=virelda-editor %f' "$editor_entry" || fail "the editor's Exec line takes no file"

# The MIME type: by name, and by content for a level without its extension; a plain text that
# merely starts with "SEC" stays plain text.
mimes=$root/mime-test
mkdir -p "$mimes/share/mime/packages"
cp "$root/usr/share/mime/packages/virelda.xml" "$mimes/share/mime/packages/"
XDG_DATA_DIRS="$mimes/share:/usr/share" update-mime-database "$mimes/share/mime"
cp "$levels/Level7.lev" "$mimes/a-level"
printf 'SEC5\r\nMIN0\r\n02.02.S\r\n03.02.EX\r\n' > "$mimes/a-small-level"
printf '\xef\xbb\xbfSEC45\nMIN1\n02.02.S\n' > "$mimes/a-level-with-bom"
printf 'nothing like a level\n' > "$mimes/named.lev"
printf 'SECRET plans\nMINE\n' > "$mimes/notes"
mime_type() {
    XDG_DATA_DIRS="$mimes/share:/usr/share" gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}
for f in a-level a-small-level a-level-with-bom named.lev; do
    [ "$(mime_type "$mimes/$f")" = application/x-virelda-level ] || fail "$f is $(mime_type "$mimes/$f")"
done
[ "$(mime_type "$mimes/notes")" = text/plain ] || fail "a plain text is $(mime_type "$mimes/notes")"

# A double click on a level file opens the editor: the desktop's choice for the type, with the
# programs found on a user's PATH (Debian's gives /usr/games to users, not to root).
mkdir -p "$mimes/share/applications" "$mimes/config" "$mimes/home"
cp "$root"/usr/share/applications/*.desktop "$mimes/share/applications/"
update-desktop-database "$mimes/share/applications"
opener=$(XDG_DATA_DIRS="$mimes/share:/usr/share" XDG_CONFIG_HOME="$mimes/config" XDG_DATA_HOME="$mimes/home" \
    PATH="$root/usr/games:$PATH" gio mime application/x-virelda-level)
opener=${opener%%$'\n'*}
grep -q "$editor.desktop" <<< "$opener" || fail "level files do not open in the editor: $opener"

# Manual pages: compressed, in section 6, and man formats them without a warning.
for program in virelda virelda-editor virelda-levelcheck virelda-levelgen; do
    page=$root/usr/share/man/man6/$program.6.gz
    gzip -t "$page" || fail "$program.6.gz is not gzip"
    grep -q "^\.TH \"$program\" \"6\"" <<< "$(zcat "$page")" || fail "$program.6 is no page of section 6"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > /dev/null)
    [ -z "$warnings" ] || fail "man warns about $program.6: $warnings"
    formatted=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2> /dev/null)
    grep -q "$program -" <<< "$formatted" || fail "$program.6 has no NAME"
done

# --help and --version, without a display.
for program in virelda virelda-editor virelda-levelcheck virelda-levelgen; do
    [ "$(env -u DISPLAY "$root/usr/games/$program" --version)" = "$program $version" ] || fail "$program --version"
    grep -q "^usage: $program" <<< "$(env -u DISPLAY "$root/usr/games/$program" --help)" || fail "$program --help"
done

# The unpacked checker proves the unpacked first level.
"$root/usr/games/virelda-levelcheck" "$levels/Level1.lev" > /dev/null || fail "the checker rejects Level1.lev"
# The unpacked generator writes a level that the unpacked checker proves.
"$root/usr/games/virelda-levelgen" --difficulty 3 --size 20x15 --objects all --seed 1 --out "$root/generated" > /dev/null ||
    fail "the generator made no level"
"$root/usr/games/virelda-levelcheck" "$root"/generated/*.lev > /dev/null || fail "the checker rejects a generated level"

# The unpacked game starts and maps a window.
exec 3> "$root/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 50); do
    [ -s "$root/display" ] && break
    sleep 0.1
done
display=:$(head -n 1 "$root/display")
DISPLAY=$display "$root/usr/games/virelda" > /dev/null 2>&1 &
game=$!
mapped=no
for _ in $(seq 1 50); do
    if DISPLAY=$display xdotool search --onlyvisible --class virelda > /dev/null 2>&1; then
        mapped=yes
        break
    fi
    sleep 0.1
done
kill "$game" 2> /dev/null || true
[ "$mapped" = yes ] || fail "the unpacked game mapped no window"
echo "package ok: $(basename "$deb") $(basename "$dbgsym")"
