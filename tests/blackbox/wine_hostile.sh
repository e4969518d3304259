#!/usr/bin/env bash
# A Windows build of the program under Wine against a resolver that misbehaves (the resolver
# stand-in with --hostile): silence after one body byte, a body without end, one byte every five
# seconds, a page one byte past the bound on a response, a 30 MiB page without a row, six pages
# just under the bound at once (one row each, at its end), and a redirect that points at itself.
# For each, the program must still run afterwards, must have let the connection go in time (the
# time-outs bound each wait, a minute bounds the whole request), and its peak memory must stay
# within three times the bytes in flight above idle (64 MiB more for what a first request loads);
# then a normal link is still listed.
# Each case prints its figures: "figure <case>: page <bytes>, peak <MiB> above idle, connection
# let go after <s> s".
#
# Usage: tests/blackbox/wine_hostile.sh [build folder of the windows or windows64 preset]
set -uo pipefail

script_name=wine-hostile
source "$(dirname "$0")/wine_desktop.sh"
build=$(cd "${1:-$source_dir/build/windows}" && pwd) || exit 1
exe=$build/src/app/lornette.exe
probe_exe=$build/tests/blackbox/probe/lornette_probe.exe
work=$build/hostile
require_built "$exe" "$probe_exe"
trap wine_desktop_finish EXIT
trap 'exit 1' INT TERM

readonly mib=$((1024 * 1024))
readonly response_bound=$((32 * mib))
readonly near_bound_page=$((response_bound - 64 * 1024))
# The receive time-out the program gives a request, and the limit on a whole request.
readonly receive_timeout=15 request_limit=60
# Slack for a busy machine on top of each bound in time.
readonly slack=20

resolver_options=(--hostile)
wine_desktop_start
install_quiet_program

probe() {
    (cd "$WINEPREFIX/drive_c/Lornette" && timeout "${within_left:-120}" wine lornette_probe.exe "$@") \
        >"$work/probe.out" 2>>"$work/probe.err" </dev/null
    cat "$work/probe.out"
}
row_count() { probe rows | sed -n 's/^rows //p'; }
rows_are() { [ "$(row_count)" = "$1" ]; }
asked() { grep -q "^share=$1&" "$work/queries.log"; }
# closed_line <share>: the stand-in's line on how the connection of that share ended.
closed_line() { grep "^closed $1 " "$work/queries.log" | tail -n 1; }
let_go_by_client_within() {
    local line seconds
    line=$(closed_line "$1")
    seconds=$(sed -n 's/.* after \([0-9.]*\) s,.*/\1/p' <<<"$line")
    [[ $line == *" by client "* ]] && awk -v s="$seconds" -v limit="$2" 'BEGIN { exit !(s <= limit) }'
}

# The program's process: Wine names it after the program's file; it is this prefix's one (other
# Wine prefixes on the machine may run the program too).
program_pid() {
    local candidate
    # A 32-bit program under qemu-user shows as the emulator's process, which runs Wine's loader
    # on it: "qemu-i386 /usr/lib/wine/wine-preloader /usr/lib/wine/wine C:\...\lornette.exe".
    for candidate in $(ps -eo pid=,args= |
        awk '{ for (i = 2; i <= NF; i++) if ($i ~ /(^|\\)lornette\.exe$/) { print $1; break } }'); do
        tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            echo "$candidate" && return
    done
}
kib_of() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$pid/status"; }
# Resets the process's peak resident size to what it holds now.
reset_peak() { echo 5 >"/proc/$pid/clear_refs"; }

start_program hostile
must "the tray icon appears" within "$step_deadline" has tray_window
pid=$(program_pid)
must "the program's process is found" test -n "$pid"
idle_kib=$(kib_of VmRSS)
echo "figure idle: $((idle_kib / 1024)) MiB resident"

# run_case <name> <bound in s on the connection> <page bytes in flight> <rows added> <shares...>
run_case() {
    local name=$1 seconds=$2 page=$3 rows_added=$4 share peak_kib above_mib bound_mib rows_before
    shift 4
    rows_before=$(row_count)
    reset_peak
    for share in "$@"; do
        copy_to_x_clipboard "$(share_link "$share")"
        must "$name: the resolver is asked for $share" within "$step_deadline" asked "$share"
    done
    for share in "$@"; do
        check "$name: the program let the connection of $share go within $seconds s" \
            within $((seconds + slack)) let_go_by_client_within "$share" "$seconds"
    done
    check "$name: the list gained $rows_added row(s)" \
        within "$step_deadline" rows_are $((rows_before + rows_added))
    check "$name: the program still runs" running hostile
    peak_kib=$(kib_of VmHWM)
    above_mib=$(((peak_kib - idle_kib) / 1024))
    # Three times the bytes in flight, and room for the libraries a request loads the first time.
    bound_mib=$((3 * page / mib + 64))
    echo "figure $name: page $page bytes, peak $above_mib MiB above idle, connection let go after" \
        "$(for share in "$@"; do closed_line "$share" | sed -n 's/.* after \([0-9.]*\) s,.*/\1/p'; done | tr '\n' ' ')s"
    check "$name: peak memory $above_mib MiB above idle, within $bound_mib MiB" \
        test "$above_mib" -le "$bound_mib"
}

run_case silence $((receive_timeout + 5)) 1024 0 1HostileSilence
run_case endless $((receive_timeout + 5)) "$response_bound" 0 1HostileEndless
run_case drip $((request_limit + 5)) 1024 0 1HostileDrip
run_case past-bound $((receive_timeout + 5)) $((response_bound + 1)) 0 1HostilePastBound
run_case no-rows $((receive_timeout + 5)) $((30 * mib)) 0 1HostileNoRows
run_case six-near-bound $((request_limit + 5)) $((6 * near_bound_page)) 6 \
    1HostileNear1 1HostileNear2 1HostileNear3 1HostileNear4 1HostileNear5 1HostileNear6
loop_queries() { grep -c '^share=1HostileLoop&' "$work/queries.log"; }
redirected() { [ "$(loop_queries)" -ge 2 ]; }
copy_to_x_clipboard "$(share_link 1HostileLoop)"
check "redirect loop: the program follows the redirect" within "$step_deadline" redirected

rows_before=$(row_count)
copy_to_x_clipboard "$(share_link 1SampleFiles)"
check "afterwards a normal link is listed: three more rows" \
    within "$step_deadline" rows_are $((rows_before + 3))
check "the program still runs" running hostile
end_program hostile
# WinHTTP follows ten redirects by default. Counted once the program has ended, when no query can
# come any more: a request that went on would have gone far past that.
echo "figure redirect-loop: $(loop_queries) queries"
check "redirect loop: the program gave up after a few redirects" test "$(loop_queries)" -le 20

[ "$failures" -eq 0 ]
