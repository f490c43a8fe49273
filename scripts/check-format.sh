#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file of the tree as clang-format writes it (the style is .clang-format), and every
# source file with its licence line.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "check-format: run 'clang-format -i' on the files above" >&2
    status=1
fi
missing=$(git ls-files '*.cpp' '*.h' '*.sh' '*.py' 'CMakeLists.txt' '*/CMakeLists.txt' | xargs grep -L 'SPDX-License-Identifier' || true)
if [ -n "$missing" ]; then
    echo "check-format: no SPDX-License-Identifier line in:" >&2
    echo "$missing" >&2
    status=1
fi
[ $status -eq 0 ] && echo "format ok"
exit $status
