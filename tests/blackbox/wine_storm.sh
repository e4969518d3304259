#!/usr/bin/env bash
# A Windows build of the program under Wine in a storm of links: the probe puts 5,000 different
# share links on the clipboard, each as soon as the program has read the last, against a resolver
# that answers each with one byte and then nothing (the resolver stand-in with --hostile). The
# program must read every link and ask the resolver for each, keep running and answering (every
# WM_NULL the probe sends meanwhile answered within 1 s), keep its peak resident memory within
# the bound below, list a normal link copied right after the storm, and come back to its idle
# thread count. Then, in a new run, "关闭" in the middle of a storm must end the program with
# code 0. The run prints its figures beside the same run's baseline, the program idle:
# "figure <name>: ..." with the peak threads, the peak resident memory, the time until idle and
# the longest answer.
#
# Usage: tests/blackbox/wine_storm.sh [build folder of the windows or windows64 preset] [links]
set -uo pipefail

script_name=wine-storm
source "$(dirname "$0")/wine_desktop.sh"
build=$(cd "${1:-$source_dir/build/windows}" && pwd) || exit 1
readonly links=${2:-5000}
exe=$build/src/app/lornette.exe
probe_exe=$build/tests/blackbox/probe/lornette_probe.exe
work=$build/storm
require_built "$exe" "$probe_exe"
trap wine_desktop_finish EXIT
trap 'exit 1' INT TERM

# The longest the storm and the program's settling may take before the run gives up on them:
# the program asks the resolver for 256 links at a time (kMostQueriesAtOnce), and each stalled
# query ends at its receive time-out of 15 s.
readonly storm_deadline=900
# An answer to WM_NULL later than this counts as late.
readonly answer_limit_ms=1000
# The bound on the program's peak resident memory in the storm: its workers, at most 320 alive
# (kMostWorkersAtOnce), take about 1 MiB each, and Wine's thread pool a few threads more; with
# the resolver gone in the middle of a storm the peak was 494 MiB.
readonly memory_bound_mib=512
# The second storm's links asked before "关闭": every turn the program gives its queries taken.
readonly asked_before_closing=256

resolver_options=(--hostile)
wine_desktop_start
install_quiet_program

# probe_in_background <output file> <probe command...>: a probe that runs beside the storm.
probe_in_background() {
    local output=$1
    shift
    (cd "$WINEPREFIX/drive_c/Lornette" && timeout "$storm_deadline" wine lornette_probe.exe "$@") \
        >"$output" 2>&1 </dev/null &
    pids+=($!)
    background_pid=$!
}
row_count() { probe rows | sed -n 's/^rows //p'; }
rows_at_least() { [ "$(row_count)" -ge "$1" ]; }

status_of() { sed -n "s/^$1:[[:space:]]*\([0-9]*\).*/\1/p" "/proc/$pid/status" 2>/dev/null; }
now_ms() { date +%s%3N; }
# sample_threads <file>: the program's highest thread count so far, every 100 ms, until the
# process is gone or the file <file>.stop appears.
sample_threads() {
    local most=0 threads
    while [ ! -e "$1.stop" ]; do
        threads=$(status_of Threads)
        [ -n "$threads" ] || break
        [ "$threads" -gt "$most" ] && most=$threads && echo "$most" >"$1"
        sleep 0.1
    done
}
storm_asked() { grep -o '^share=1HostileStall[0-9]*&' "$work/queries.log" | sort -u | wc -l; }
asked_at_least() { [ "$(storm_asked)" -ge "$1" ]; }
storm_queries() { grep -c '^share=1HostileStall' "$work/queries.log"; }
# A link the stand-in never saw may be the stand-in's fault: it must still run.
resolver_runs() {
    running_job "$resolver_pid" && return 0
    wait "$resolver_pid"
    echo "        the resolver stand-in ended with exit status $?"
    return 1
}
# not_asked: the numbers of the storm's links that the resolver stand-in's log shows no query
# for, as ranges ("17, 513-1024"); nothing when it shows each of them.
not_asked() {
    python3 - "$work/queries.log" "$links" <<'EOF'
import re
import sys

with open(sys.argv[1], encoding="utf-8") as log:
    asked = {int(n) for n in re.findall(r"^share=1HostileStall(\d+)&", log.read(), re.M)}
ranges = []
for number in (n for n in range(1, int(sys.argv[2]) + 1) if n not in asked):
    if ranges and ranges[-1][1] == number - 1:
        ranges[-1][1] = number
    else:
        ranges.append([number, number])
print(", ".join(str(a) if a == b else "%d-%d" % (a, b) for a, b in ranges))
EOF
}
# Each link with an extraction code, so that the first of the link patterns takes it from the
# first reading of the clipboard.
storm_arguments=('https://pan.example.com/s/1HostileStall' "$links" ' (abcd)')

start_program storm
must "the tray icon appears" within "$step_deadline" has tray_window
pid=$(program_pid)
must "the program's process is found" test -n "$pid"
# One normal link first, so that what a first request loads is part of the idle figures.
copy_to_x_clipboard "$(share_link 1SampleFiles)"
must "a normal link is listed before the storm" within "$step_deadline" rows_at_least 3
idle_threads=$(status_of Threads) idle_kib=$(status_of VmRSS)
echo "figure baseline: the program idle, $idle_threads threads, $((idle_kib / 1024)) MiB resident"

reset_peak
sample_threads "$work/threads" &
pids+=($!)
probe_in_background "$work/answers.txt" watch-answers "$answer_limit_ms" 'C:\Lornette\stop-watching'
answers_pid=$background_pid
started=$(now_ms)
(cd "$WINEPREFIX/drive_c/Lornette" && timeout "$storm_deadline" wine lornette_probe.exe \
    copy-links "${storm_arguments[@]}") >"$work/copy.txt" 2>&1 </dev/null
copied=$(now_ms)
hwm_kib=$(status_of VmHWM)
check "storm: each of the $links links read" grep -q "^copied $links of $links .* $links read" "$work/copy.txt"
must "storm: the program still runs after the copying" running storm
copy_to_x_clipboard "$(share_link 1SampleFiles)"
check "storm: a normal link copied right afterwards is listed" \
    within "$step_deadline" rows_at_least 6
listed=$(now_ms)
idle_again() { [ "$(status_of Threads)" -le "$idle_threads" ]; }
check "storm: the program comes back to its idle thread count" within "$storm_deadline" idle_again
settled=$(now_ms)
hwm_kib=$(status_of VmHWM)
touch "$work/threads.stop" "$WINEPREFIX/drive_c/Lornette/stop-watching"
wait "$answers_pid"
asked=$(storm_asked) missing=$(not_asked)
echo "figure storm: $(cat "$work/copy.txt"); $asked of the links asked, in $(storm_queries) queries"
echo "figure storm: peak $(cat "$work/threads") threads, peak $((hwm_kib / 1024)) MiB resident;" \
    "the normal link listed $((listed - copied)) ms after the storm, idle again" \
    "$((settled - started)) ms after its first link"
echo "figure storm: WM_NULL $(cat "$work/answers.txt")"
check "storm: the resolver stand-in still runs" resolver_runs
check "storm: the resolver was asked for each of the $links links" test -z "$missing" ||
    echo "        the links never asked ($((links - asked))): $missing"
check "storm: every WM_NULL answered within $answer_limit_ms ms" \
    grep -q "^answers [0-9]* late 0 " "$work/answers.txt"
check "storm: peak memory $((hwm_kib / 1024)) MiB, within $memory_bound_mib MiB" \
    test "$hwm_kib" -le $((memory_bound_mib * 1024))
check "storm: the program still runs" running storm
end_program storm

# A new run, and "关闭" while the storm's workers wait on the resolver; the storm's queries are
# kept for the logs.
cp "$work/queries.log" "$work/storm-queries.log"
: >"$work/queries.log"
copy_to_x_clipboard "no link"
start_program close-in-storm
must "close-in-storm: the tray icon appears" within "$step_deadline" has tray_window
probe_in_background "$work/copy-close.txt" copy-links "${storm_arguments[@]}"
copier_pid=$background_pid
check "close-in-storm: $asked_before_closing links asked" \
    within "$storm_deadline" asked_at_least "$asked_before_closing"
# The X server is busy with the storm's clipboard changes, and a search for a window may find
# none while another goes away: a click that found no window, opened no menu or ended nothing is
# tried again, and the time is taken from the last click.
close_in_storm() {
    exit_code_is close-in-storm 0 && return 0
    click_tray 3 && within 10 has menu_window || return 1
    clicked=$(now_ms)
    choose_menu_item 2 2 && within 10 exit_code_is close-in-storm 0
}
check "close-in-storm: \"关闭\" ends the process with exit code 0" \
    within $((2 * step_deadline)) close_in_storm
echo "figure close-in-storm: ended $(($(now_ms) - clicked)) ms after the click on \"关闭\"," \
    "with $(storm_asked) links asked (measured to 200 ms)"
end_jobs "$copier_pid"

[ "$failures" -eq 0 ]
