#!/usr/bin/env bash
# Runs the threaded suites of build/tsan (cmake --preset tsan && cmake --build --preset tsan
# --target tsan_suites) under ThreadSanitizer. A data race, a lock-order inversion or any other
# finding ends the test at once with exit status 66, so the test and this script fail. The one
# suppression (scripts/tsan-suppressions.txt) concerns the uninstrumented HTTP library of the
# tests' loopback servers.
set -uo pipefail
cd "$(dirname "$0")/.."

suppressions="$PWD/scripts/tsan-suppressions.txt"
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$suppressions ${TSAN_OPTIONS:-}"
# Each suite's tests carry its name as their label; tests/CMakeLists.txt names the threaded ones.
mapfile -t suites <build/tsan/threaded_suites.txt ||
  { echo "tsan-tests: no build/tsan/threaded_suites.txt; configure the tsan preset first"; exit 1; }
# Arguments go to CTest instead of -j2 (scripts/test-all.sh gives -j3).
[ $# -gt 0 ] || set -- -j2
ctest --preset tsan -L "^($(IFS='|'; echo "${suites[*]}"))\$" "$@"
