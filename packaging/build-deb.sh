#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages (virelda and virelda-dbgsym) with dpkg-buildpackage.
#
#   packaging/build-deb.sh [output folder]      (default: build-package)
#
# dpkg-buildpackage writes its files into the folder above the source tree, so the tree is
# copied to OUTPUT/source/virelda-VERSION first and the packages are moved up into OUTPUT.
# The build's log is OUTPUT/dpkg-buildpackage.log.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-build-package}"
out=$(cd "${1:-build-package}" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
source="$out/source/virelda-$version"
log="$out/dpkg-buildpackage.log"

# The tree as it is, edits included, without git's data and without any build folder.
rm -rf "$out/source"
mkdir -p "$source"
excludes=(--exclude=./.git --exclude='./build*' --exclude='./obj-*' --exclude=./out)
case "$out/" in
    "$root"/*) excludes+=("--exclude=./${out#"$root"/}") ;;
esac
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$source" -xf -

# debhelper gives the build a home of its own; the compiler cache stays the shared one.
if command -v ccache > /dev/null && [ -z "${CCACHE_DIR:-}" ]; then
    CCACHE_DIR=$(ccache -k cache_dir)
    export CCACHE_DIR
fi

echo "Building the Debian packages of virelda $version in $source (log: $log)"
if ! (cd "$source" && dpkg-buildpackage -b -us -uc -j"${JOBS:-2}") > "$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "build-deb: dpkg-buildpackage failed, see $log" >&2
    exit 1
fi

rm -f "$out"/virelda*_*.deb "$out"/virelda_*.buildinfo "$out"/virelda_*.changes
mv "$out/source"/virelda*_"$version"_*.deb "$out/source"/virelda_"$version"_*.buildinfo \
    "$out/source"/virelda_"$version"_*.changes "$out/"
rm -rf "$out/source"
ls "$out"/virelda*_"$version"_*.deb
