#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of the named parts of packages.txt (run, test, package) that
# are still missing; every part when none is named. Does nothing (and needs no network) when
# everything is there already.
#
#   scripts/install-deps.sh run test
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- run test package
# The names of the parts asked for; a part that the file does not have is an error, so that a
# misspelt part never installs nothing in silence.
names=$(awk -v asked=" $* " '
    /^[[:space:]]*(#|$)/ { next }
    /^\[[a-z]+\][[:space:]]*$/ { part = substr($1, 2, length($1) - 2); known[part] = 1; next }
    part == "" { print "install-deps: \"" $1 "\" stands before the first part" > "/dev/stderr"; bad = 1; exit }
    index(asked, " " part " ") { print $1 }
    END {
        if (bad) exit 1
        n = split(asked, wanted, " ")
        for (i = 1; i <= n; ++i)
            if (!(wanted[i] in known)) { print "install-deps: packages.txt has no part [" wanted[i] "]" > "/dev/stderr"; exit 1 }
    }' "$here/packages.txt")
names=$(printf '%s\n' $names | sort -u)
[ -n "$names" ] || { echo "install-deps: no packages in the parts $*" >&2; exit 1; }
missing=""
for pkg in $names; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $pkg"
    fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
