#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the native, sanitizer and Windows
# presets, and runs every test natively and under the sanitizers, the platform-API tests under
# Wine and the program itself under Wine; then the threaded suites under ThreadSanitizer and each
# fuzz target for 30 seconds. Every stage runs even when an
# earlier one failed; a summary of all of them ends the output, and the exit status is non-zero
# when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."

logs=build/logs
mkdir -p "$logs"
summary=()
failed_stages=0
tests_passed=0
tests_failed=0

# run_stage <name> <command...>: runs the command with its output shown and kept in the log.
run_stage() {
  local name=$1
  shift
  echo "=== test-all: $name"
  local started=$SECONDS
  if "$@" 2>&1 | tee "$logs/$name.log"; then
    summary+=("ok      $name ($((SECONDS - started)) s)")
  else
    summary+=("FAILED  $name ($((SECONDS - started)) s), log: $logs/$name.log")
    failed_stages=$((failed_stages + 1))
  fi
}

# count_tests <name>: adds what CTest reported in the stage's log to the totals.
count_tests() {
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/$1.log" | tail -n 1)
  if [ -n "$line" ]; then
    local failed total
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    tests_passed=$((tests_passed + total - failed))
    tests_failed=$((tests_failed + failed))
    summary[${#summary[@]} - 1]+="  [$line]"
  fi
}

scripts/install-deps.sh || exit 1

run_stage format scripts/check-format.sh

run_stage native-build sh -c 'cmake --preset native && cmake --build --preset native'
# The CMake targets link one way down the program's layers, none in a circle.
run_stage layers scripts/check-layers.sh build/native
run_stage native-tests ctest --preset native -j2
count_tests native-tests

# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
run_stage sanitize-build sh -c 'cmake --preset sanitize && cmake --build --preset sanitize'
run_stage sanitize-tests ctest --preset sanitize -j2
count_tests sanitize-tests

run_stage windows-build sh -c 'cmake --preset windows && cmake --build --preset windows'

# The ZIP for Windows users and its checksum, checked with the MinGW binutils (a few seconds),
# then the check itself against doctored copies of the package.
version=$(sed -nE 's/^project\(Lornette VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
run_stage windows-package sh -c "cmake --build --preset windows --target package &&
  scripts/check-package.sh build/windows/lornette-$version-win32.zip"
run_stage check-package-test tests/package/check_package_test.sh

# The Wine stages run the shipped 32-bit exe and the 32-bit API suites where the kernel runs i386
# code itself, and where the backports' qemu-user 10 runs it (the install script's choice where
# the kernel refuses it), with Wine's preloader skipped. Under bookworm's own qemu 7.2
# (LORNETTE_QEMU_FROM_BACKPORTS=0), which hands Wine's threads one another's thread-local values,
# they run the 64-bit build instead, which adds nothing else
# (docs/development.md, "The shipped 32-bit build and the emulation that runs it").
if scripts/i386-runtime.sh --native; then
  wine_bits=32
  hostile_build=build/windows
  wine_note="the Wine stages ran the shipped 32-bit build: the kernel runs i386 code itself"
elif (source scripts/wine-kind.sh && i386_runs_on_qemu_10_or_later); then
  wine_bits=32
  hostile_build=build/windows64
  wine_note="the Wine stages ran the shipped 32-bit build (wine-hostile the 64-bit one) under qemu-user $(qemu-i386 --version | sed -nE '1s/.*version ([^ ]+).*/\1/p'), Wine's preloader skipped"
else
  wine_bits=64
  hostile_build=build/windows64
  wine_note="the Wine stages ran the 64-bit build: here qemu-user 7.2 runs i386 code, and 32-bit Wine breaks under it"
fi
if [ "$wine_bits" = 32 ]; then
  wine_build=build/windows
  wine_tests=wine-tests32
else
  wine_build=build/windows64
  wine_tests=wine-tests
fi
# The hostile resolver runs the 64-bit build under an emulator: there the emulated 32-bit exe
# takes longer than the 45 s the stage waits to cut six pages just under the bound, asked at once,
# into their rows (they all come, later); where the kernel runs i386 code the six are listed
# within seconds. The 64-bit build is built everywhere: the sources must compile
# for both targets.
run_stage windows64-build sh -c 'cmake --preset windows64 && cmake --build --preset windows64'

# The program, the download manager stand-in and the probe run under Wine on a virtual X server
# and driven as their user would drive them, the whole road from a copied link to files in the
# Downloads folder (tests/blackbox/wine_scenario.sh).
run_stage wine-scenario tests/blackbox/wine_scenario.sh "$wine_build"
# The road from a copied link to the list and the hand-off once more on a Windows without VBScript
# (Wine told not to load vbscript.dll), where the program's own regular-expression engine answers.
run_stage wine-scenario-without-vbscript \
  tests/blackbox/wine_scenario.sh --without-vbscript "$wine_build"
# The same build against a resolver that misbehaves: hostile names and links, which the download
# manager stand-in must receive as plain file names or not at all, silence, a body without end, a
# drip, pages past and just under the bound on a response, a redirect loop
# (tests/blackbox/wine_hostile.sh).
run_stage wine-hostile tests/blackbox/wine_hostile.sh "$hostile_build"
# Big shares: 10,000 and 100,000 rows listed with the window shown, "关闭" with 110,000 rows listed
# and while six pages go in; the figures and their same-run baselines are printed, and the checks
# hold that every row comes and "关闭" ends the program (tests/blackbox/wine_big_shares.sh).
run_stage wine-big-shares tests/blackbox/wine_big_shares.sh "$wine_build"
# A storm of 5,000 links against a resolver that stalls, on the hostile stage's build: each link
# read and asked, the program answering throughout within its memory bound, a normal link listed
# right after, "关闭" in the middle of a storm; the figures beside the program idle
# (tests/blackbox/wine_storm.sh).
run_stage wine-storm tests/blackbox/wine_storm.sh "$hostile_build"

# --- ThreadSanitizer: the suites that start threads; any finding fails the stage.
run_stage tsan-build sh -c 'cmake --preset tsan && cmake --build --preset tsan --target tsan_suites'
run_stage tsan-tests scripts/tsan-tests.sh
count_tests tsan-tests

# --- libFuzzer: each fuzz target for 30 s, two at a time; a crash or broken property fails.
run_stage fuzz-build sh -c 'cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_targets'
run_stage fuzz-run scripts/fuzz.sh 30

# The tests that speak only the platform's API, built for Windows and run under Wine
# (scripts/wine-run.sh): the emulated desktop's and the COM backends' expectations held against a
# second implementation of the platform. About three minutes on a fresh clone: the build took
# 177 s without a compiler cache on a busy two-core machine, the run 15 s with the Wine prefix
# made on first use.
run_stage wine-tests-build sh -c "cmake --preset $wine_tests && cmake --build --preset $wine_tests"
run_stage wine-tests ctest --preset "$wine_tests"
count_tests wine-tests

echo
echo "=== test-all: summary"
printf '  %s\n' "${summary[@]}"
echo "  Note: $wine_note"
[ -f build/windows/src/app/lornette.exe ] &&
  echo "  Windows executable: build/windows/src/app/lornette.exe"
[ -f "build/windows/lornette-$version-win32.zip" ] &&
  echo "  Windows package: build/windows/lornette-$version-win32.zip (and .sha256)"
echo "test-all: $tests_passed passed, $tests_failed failed"
[ "$failed_stages" -eq 0 ]
