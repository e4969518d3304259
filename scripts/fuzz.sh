#!/usr/bin/env bash
# Runs every fuzz target of build/sanitize (cmake --preset fuzz && cmake --build --preset fuzz
# --target fuzz_targets) for the given number of seconds each (default 60), two at a time. Each
# starts from its corpus in fuzz/corpus/<target>/ (read only) and keeps what it finds in
# build/sanitize/corpus/<target>/. A crash, a broken property, a time-out (-timeout) or a memory
# overrun fails the run; the input that did it is left in build/sanitize/findings/. Prints per target
# its runs, executions per second and the outcome; the exit status is non-zero when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
out=build/sanitize
# The targets fuzz/CMakeLists.txt builds, as it lists them.
mapfile -t targets <"$out/fuzz/fuzz_targets.txt" ||
  { echo "fuzz: no $out/fuzz/fuzz_targets.txt; configure and build the fuzz preset first"; exit 1; }
mkdir -p "$out/findings" "$out/logs"

run_target() {
  local target=$1 seconds=$2 out=$3
  mkdir -p "$out/corpus/$target"
  "$out/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$target-" \
    "$out/corpus/$target" "fuzz/corpus/$target" >"$out/logs/$target.log" 2>&1
}
export -f run_target

status=0
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$out" ||
  status=1

for target in "${targets[@]}"; do
  log=$out/logs/$target.log
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -n 1)
  took=$(sed -nE 's/^Done [0-9]+ runs in ([0-9]+) second.*/\1/p' "$log" | tail -n 1)
  if grep -qE '^Done [0-9]+ runs' "$log"; then
    echo "fuzz: $target ok, ${runs:-?} runs in ${took:-?} s, $((${runs:-0} / (${took:-1} > 0 ? ${took:-1} : 1))) execs/s"
  else
    echo "fuzz: $target FAILED, log: $log"
    grep -E 'property broken|ERROR: |SUMMARY: |Test unit written' "$log" | head -n 5 | sed 's/^/  /'
    status=1
  fi
done
exit "$status"
