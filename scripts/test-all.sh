#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds every preset, and runs every test
# natively and under the sanitizers, the platform-API tests under Wine and the program itself
# under Wine, the threaded suites under ThreadSanitizer and each fuzz target for 30 seconds. Every
# stage runs even when an earlier one failed; a summary of all of them ends the output, and the
# exit status is non-zero when any stage failed.
#
# Two cores do the work. The builds and the Linux test stages run one after the other, each using
# both cores; the Wine stages, which mostly wait on Wine, run beside them (at most
# LORNETTE_WINE_STAGES_AT_ONCE at a time, default 3) as soon as their build is there, each in its
# own Wine prefix and X display; their output is shown once each has ended. Every compile goes
# through the compiler cache (scripts/ccache-launcher.sh); the summary says for each build how
# much of it the cache served, and gives the whole run's time.
set -uo pipefail
cd "$(dirname "$0")/.."

logs=build/logs
mkdir -p "$logs"
rm -f "$logs"/*.rc "$logs"/*.status "$logs"/*.started "$logs"/*.ccache "$logs"/.wine-slot-* \
  "$logs"/.wine-turn-*
run_started=$SECONDS
summary_names=()
declare -A summary_lines=()
declare -A background=()
failed_stages=0
tests_passed=0
tests_failed=0

# record <name> <status> <seconds> [note]: the stage's summary line; a build's says what the cache
# served, a test stage's what CTest reported.
record() {
  local name=$1 status=$2 seconds=$3 note=${4:-} line
  if [ "$status" -eq 0 ]; then
    line="ok      $name ($seconds s$note)"
  else
    line="FAILED  $name ($seconds s$note), log: $logs/$name.log"
    failed_stages=$((failed_stages + 1))
  fi
  if [ -f "$logs/$name.ccache" ]; then
    line+="  [$(cache_served "$logs/$name.ccache")]"
  fi
  count_tests "$name"
  summary_lines[$name]=$line$tests_line
}

# cache_served <stats log>: how many of the build's compiles the compiler cache served.
cache_served() {
  local stats hits calls direct preprocessed
  stats=$(CCACHE_STATSLOG=$1 scripts/ccache-launcher.sh --ccache --show-log-stats 2>/dev/null)
  hits=$(sed -nE 's/^ *Hits: *([0-9]+) \/ *([0-9]+).*/\1/p' <<<"$stats" | head -n 1)
  calls=$(sed -nE 's/^ *Hits: *([0-9]+) \/ *([0-9]+).*/\2/p' <<<"$stats" | head -n 1)
  direct=$(sed -nE 's/^ *Direct: *([0-9]+).*/\1/p' <<<"$stats" | head -n 1)
  preprocessed=$(sed -nE 's/^ *Preprocessed: *([0-9]+).*/\1/p' <<<"$stats" | head -n 1)
  if [ -z "$calls" ]; then
    echo "ccache: no compile"
  else
    echo "ccache: $hits of $calls compiles from the cache ($direct direct, $preprocessed preprocessed)"
  fi
}

# count_tests <name>: adds what CTest reported in the stage's log to the totals; sets tests_line.
count_tests() {
  local line failed total
  tests_line=
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/$1.log" 2>/dev/null |
    tail -n 1)
  [ -n "$line" ] || return 0
  failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  tests_passed=$((tests_passed + total - failed))
  tests_failed=$((tests_failed + failed))
  tests_line="  [$line]"
}

# run_stage <name> <command...>: runs the command with its output shown and kept in the log.
run_stage() {
  local name=$1 started=$SECONDS status
  shift
  summary_names+=("$name")
  collect_finished
  echo "=== test-all: $name"
  # Waited for in the background, so that a signal reaches the trap below at once.
  { "$@" 2>&1; echo $? >"$logs/$name.rc"; } | tee "$logs/$name.log" &
  wait $!
  status=$(cat "$logs/$name.rc" 2>/dev/null || echo 1)
  record "$name" "$status" $((SECONDS - started))
}

# build_stage <name> <preset> [targets...]: configures and builds a preset, each compile's
# outcome in the compiler cache counted for the summary.
build_stage() {
  local name=$1 preset=$2
  shift 2
  local build=(cmake --build --preset "$preset")
  [ $# -eq 0 ] || build+=(--target "$@")
  CCACHE_STATSLOG=$PWD/$logs/$name.ccache \
    run_stage "$name" sh -c "cmake --preset $preset && ${build[*]}"
}

# start_stage <name> <command...>: runs the stage beside the stages that follow it, its output
# kept in its log and shown once it has ended.
start_stage() {
  local name=$1
  shift
  summary_names+=("$name")
  echo "=== test-all: $name starts beside what follows (its output comes when it has ended)"
  (
    started=$SECONDS
    "$@" >"$logs/$name.log" 2>&1 </dev/null
    status=$?
    # A Wine stage's time counts from when it got its turn.
    [ -f "$logs/$name.started" ] && started=$(cat "$logs/$name.started")
    echo "$status $((SECONDS - started))" >"$logs/$name.status"
  ) &
  background[$name]=$!
}

# wine_stage <name> <command...>: a Wine stage beside the others: it starts once fewer than
# LORNETTE_WINE_STAGES_AT_ONCE Wine stages run, and its time counts from then.
wine_slots=${LORNETTE_WINE_STAGES_AT_ONCE:-3}
wine_stages=0
wine_stage() {
  wine_stages=$((wine_stages + 1))
  start_stage "$1" with_wine_slot "$wine_stages" "$@"
}
# with_wine_slot <turn> <name> <command...>: once the stage of the turn before has started, runs
# the command holding one of the slots, a lock that the command and what it leaves running do not
# inherit.
with_wine_slot() {
  local turn=$1 name=$2 slot
  shift 2
  while [ "$turn" -gt 1 ] && [ ! -e "$logs/.wine-turn-$((turn - 1))" ]; do
    sleep 1
  done
  while :; do
    for slot in $(seq 1 "$wine_slots"); do
      exec 8>"$logs/.wine-slot-$slot"
      if flock -n 8; then
        echo "$SECONDS" >"$logs/$name.started"
        touch "$logs/.wine-turn-$turn"
        "$@" 8>&-
        return
      fi
      exec 8>&-
    done
    sleep 1
  done
}

# collect_finished [--wait]: shows and records the background stages that have ended (with --wait,
# all of them, once they end).
collect_finished() {
  local name status seconds
  for name in "${!background[@]}"; do
    if [ "${1:-}" = --wait ]; then
      wait "${background[$name]}" 2>/dev/null
    fi
    [ -f "$logs/$name.status" ] || continue
    read -r status seconds <"$logs/$name.status"
    echo "=== test-all: $name (ran beside the others)"
    cat "$logs/$name.log"
    record "$name" "$status" "$seconds"
    unset "background[$name]"
  done
}

scripts/install-deps.sh || exit 1
# Stopped, the command takes the stages running beside it along (they share its process group).
trap 'trap - INT TERM; kill 0' INT TERM

# CTest runs three tests at a time on the two cores: some of them wait on sockets and the clock.
test_jobs=3

run_stage format scripts/check-format.sh

# The Wine stages run the shipped 32-bit exe and the 32-bit API suites where the kernel runs i386
# code itself, and where the backports' qemu-user 10 runs it (the install script's choice where
# the kernel refuses it), with Wine's preloader skipped. Under bookworm's own qemu 7.2
# (LORNETTE_QEMU_FROM_BACKPORTS=0), which hands Wine's threads one another's thread-local values,
# they run the 64-bit build instead, which adds nothing else
# (docs/decisions/wine.md, "The Wine stages run the shipped 32-bit build wherever it runs soundly").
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
  wine_kinds=(win32)
else
  wine_build=build/windows64
  wine_tests=wine-tests
  wine_kinds=(win64)
fi
[ "$hostile_build" = build/windows64 ] && [ "$wine_bits" = 32 ] && wine_kinds+=(win64)

# The pristine Wine prefix of each kind the Wine stages need, made once and copied by each stage
# (scripts/wine-kind.sh), while the first builds run.
start_stage wine-prefixes scripts/wine-prefixes.sh "${wine_kinds[@]}"

build_stage windows-build windows

# The ZIP for Windows users and its checksum, checked with the MinGW binutils (a few seconds),
# then the check itself against doctored copies of the package.
version=$(sed -nE 's/^project\(Lornette VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
run_stage windows-package sh -c "cmake --build --preset windows --target package &&
  scripts/check-package.sh build/windows/lornette-$version-win32.zip"
run_stage check-package-test tests/package/check_package_test.sh

# The 64-bit build: the sources must compile for both targets, and the hostile resolver runs it
# under an emulator, where the emulated 32-bit exe takes longer than the 45 s the stage waits to
# cut six pages just under the bound, asked at once, into their rows (they all come, later); where
# the kernel runs i386 code the six are listed within seconds. Built first where a Wine stage runs
# it, else last.
if [ "$hostile_build" = build/windows64 ]; then
  build_stage windows64-build windows64
fi

# --- The Wine stages, beside the builds and tests below. Each is one line here; each makes its
# own X display and copies its prefix, and takes the build it runs as its argument. They get their
# turns in this order, the longest first, so that the last ones end about together.
# A storm of 5,000 links against a resolver that stalls, on the hostile stage's build: each link
# read and asked, the program answering throughout within its memory bound, a normal link listed
# right after, "关闭" in the middle of a storm; the figures beside the program idle
# (tests/blackbox/wine_storm.sh).
wine_stage wine-storm tests/blackbox/wine_storm.sh "$hostile_build"
# The program, the download manager stand-in and the probe run under Wine on a virtual X server
# and driven as their user would drive them, the whole road from a copied link to files in the
# Downloads folder (tests/blackbox/wine_scenario.sh).
wine_stage wine-scenario tests/blackbox/wine_scenario.sh "$wine_build"
# The same build against a resolver that misbehaves: hostile names and links, which the download
# manager stand-in must receive as plain file names or not at all, silence, a body without end, a
# drip, pages past and just under the bound on a response, a redirect loop
# (tests/blackbox/wine_hostile.sh).
wine_stage wine-hostile tests/blackbox/wine_hostile.sh "$hostile_build"
# The road from a copied link to the list and the hand-off once more on a Windows without VBScript
# (Wine told not to load vbscript.dll), where the program's own regular-expression engine answers.
wine_stage wine-scenario-without-vbscript \
  tests/blackbox/wine_scenario.sh --without-vbscript "$wine_build"
# Big shares: 10,000 and 100,000 rows listed with the window shown, "关闭" with 110,000 rows listed
# and while six pages go in; the figures and their same-run baselines are printed, and the checks
# hold that every row comes and "关闭" ends the program (tests/blackbox/wine_big_shares.sh).
wine_stage wine-big-shares tests/blackbox/wine_big_shares.sh "$wine_build"

# The tests that speak only the platform's API, built for Windows and run under Wine
# (scripts/wine-run.sh): the emulated desktop's and the COM backends' expectations held against a
# second implementation of the platform.
build_stage wine-tests-build "$wine_tests"
wine_stage wine-tests ctest --preset "$wine_tests"

# --- Linux: the tests natively, then under AddressSanitizer and UndefinedBehaviorSanitizer.
build_stage native-build native
# The CMake targets link one way down the program's layers, none in a circle.
run_stage layers scripts/check-layers.sh build/native
run_stage native-tests ctest --preset native -j"$test_jobs"

# One clang build holds the tests and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer.
build_stage sanitize-build sanitize
run_stage sanitize-tests ctest --preset sanitize -j"$test_jobs"
# --- libFuzzer: each fuzz target for 30 s, two at a time; a crash or broken property fails.
run_stage fuzz-run scripts/fuzz.sh 30

# --- ThreadSanitizer: the suites that start threads; any finding fails the stage.
build_stage tsan-build tsan tsan_suites
run_stage tsan-tests scripts/tsan-tests.sh -j"$test_jobs"

if [ "$hostile_build" != build/windows64 ]; then
  build_stage windows64-build windows64
fi

collect_finished --wait

echo
echo "=== test-all: summary"
for name in "${summary_names[@]}"; do
  echo "  ${summary_lines[$name]:-FAILED  $name (never ended)}"
done
echo "  The whole run: $((SECONDS - run_started)) s"
echo "  Note: $wine_note"
[ -f build/windows/src/app/lornette.exe ] &&
  echo "  Windows executable: build/windows/src/app/lornette.exe"
[ -f "build/windows/lornette-$version-win32.zip" ] &&
  echo "  Windows package: build/windows/lornette-$version-win32.zip (and .sha256)"
# The stages' checks that are not CTest's (the Wine stages', the format's) count as their stages.
if [ "$failed_stages" -eq 0 ]; then
  echo "test-all: $tests_passed passed, $tests_failed failed; every stage ok"
else
  echo "test-all: $tests_passed passed, $tests_failed failed; FAILED: $failed_stages of ${#summary_names[@]} stages"
fi
[ "$failed_stages" -eq 0 ]
