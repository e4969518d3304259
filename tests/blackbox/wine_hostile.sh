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
# Before those, a page whose names and links are hostile (1HostileNames): the list shows the
# page's names, a hovered row's info tip its whole name and its link, and once every row is ticked
# and handed over the download manager stand-in has received, for each row with a web link, the
# plain file name expected for it, and nothing for the others (a link that is no web link, and a
# 100 KB one past what process creation takes).
#
# Usage: tests/blackbox/wine_hostile.sh [build folder of the windows or windows64 preset]
set -uo pipefail

script_name=wine-hostile
source "$(dirname "$0")/wine_desktop.sh"
build=$(cd "${1:-$source_dir/build/windows}" && pwd) || exit 1
exe=$build/src/app/lornette.exe
probe_exe=$build/tests/blackbox/probe/lornette_probe.exe
standin=$build/standins/download_manager/download_manager_standin.exe
work=$build/hostile
require_built "$exe" "$probe_exe" "$standin"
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
# The stand-in where the download manager is registered; Wine draws the frames of both programs,
# so that the timer's clicks land in the stand-in's captions.
manager='C:\IDM\IDMan.exe'
mkdir -p "$WINEPREFIX/drive_c/IDM"
cp "$standin" "$WINEPREFIX/drive_c/IDM/IDMan.exe"
decorate lornette.exe
decorate IDMan.exe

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

kib_of() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$pid/status"; }

start_program hostile
must "the tray icon appears" within "$step_deadline" has tray_window
pid=$(program_pid)
must "the program's process is found" test -n "$pid"

# --- Hostile names and links -------------------------------------------------------------------

names_rows=$(python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import resolver_standin
print(len(resolver_standin.HOSTILE_NAMES))' "$source_dir/standins/resolver")
checked_rows_are() { rows_are "$1" && [ "$(grep -c ' checked$' "$work/probe.out")" = "$1" ]; }
# The lines of the program's tip while one of its tooltips shows (the probe's "tips").
tip_lines() { probe tips >/dev/null && sed -n 's/^tip-line //p' "$work/probe.out"; }
tip_shows() { [ -n "$(tip_lines)" ]; }
tip_is() { [ "$(tip_lines)" = "$1"$'\n'"$2" ]; }
# check_tip <what> <row> <name> <link>: the mouse rests on the row's file name, and the tip that
# shows holds the name and the link, one a line. Wine 8's list view sends no LVN_GETINFOTIP and
# shows no tip (docs/decisions/wine.md): when none shows, the line says so, a known difference.
check_tip() {
    local point x y
    point=$(probe check-box "$2" | sed -n 's/^check-box //p')
    read -r x y <<<"$point"
    xdotool mousemove 0 0 sleep 0.2 mousemove "$((x + 80))" "$y"
    if within 5 tip_shows; then
        check "$1" tip_is "$3" "$4"
    else
        echo "known   $1: Wine showed no tip of the program's (no LVN_GETINFOTIP asked for one)"
    fi
}
copy_to_x_clipboard "$(share_link 1HostileNames)"
must "names: the resolver is asked for 1HostileNames" within "$step_deadline" asked 1HostileNames
main=$(main_window)
must "names: the list shows the page's $names_rows rows" within "$step_deadline" rows_are "$names_rows"
screenshot names-listed "$main"
check_tip "names: a hovered row's tip shows its whole file name, 300 characters, and its link" \
    11 "$(printf '名%.0s' {1..300}).txt" 'http://resolver.example.com/files/1HostileNames/12'
screenshot names-tip
xdotool mousemove 0 0
list_menu_choose 1
must "names: \"全选\" ticks every row" within "$step_deadline" checked_rows_are "$names_rows"
first_start=$(($(starts) + 1))
press_download
check "names: each row with a web link reaches the stand-in as its plain file name, no other row" \
    within 120 road handed "$records" "$first_start" "$manager"
# The button's handler starts what it starts before the program takes its next message: once the
# list answers again, nothing more can come of the click.
must "names: the program answers after the hand-off" within "$step_deadline" rows_are "$names_rows"
# What the stand-ins do next, the scenario checks; here they are ended, which saves the time the
# timer would take over their dialogs, one box a tick.
wine taskkill /f /im IDMan.exe >>"$work/taskkill.log" 2>&1 </dev/null
check "names: the stand-ins end" within "$step_deadline" standins_gone
check "names: no more starts came" road handed "$records" "$first_start" "$manager"
check "names: the program still runs" running hostile

# --- Misbehaving resolvers -----------------------------------------------------------------------

# The program idle again, before the cases that bound its memory.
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
