#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it on the emulated desktop. The desktop's
# user acts through standard input (type "help"); a script can be piped in. What installing and
# building print goes to build/logs/run-build.log, shown only when something fails.
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build/logs
log=build/logs/run-build.log
echo "run: installing what is missing and building the program (output in $log)" >&2
if ! { scripts/install-deps.sh && cmake --preset native &&
    cmake --build --preset native --target lornette; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "run: the build failed; its output is above and in $log" >&2
    exit 1
fi
exec build/native/src/desktop_host/lornette "$@"
