#!/usr/bin/env bash
# Installs what the console needs and is missing (scripts/install-deps.sh --console), builds the
# program on the emulated desktop in build/console (the preset "console": no tests) and runs it.
# The desktop's user acts through standard input (type "help"); a script can be piped in. What
# installing and building print goes to build/logs/run-build.log, shown only when something fails.
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build/logs
log=build/logs/run-build.log
echo "run: installing what is missing and building the program (output in $log)" >&2
if ! { scripts/install-deps.sh --console && cmake --preset console &&
    cmake --build --preset console; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "run: the build failed; its output is above and in $log" >&2
    exit 1
fi
exec build/console/src/desktop_host/lornette "$@"
