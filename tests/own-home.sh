#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program with a home of its own: HOME, the XDG folders and the temporary folder
# all lie in a fresh folder that is removed when the program has ended, so settings, Qt's file
# dialog state, records and what a death test leaves behind never reach the real home.
#
#   tests/own-home.sh PROGRAM [ARGUMENT...]
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/virelda-test-home.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/config" "$home/data" "$home/state" "$home/cache" "$home/runtime" "$home/tmp"
export HOME=$home
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state
export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime TMPDIR=$home/tmp
"$@"
