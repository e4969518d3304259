#!/usr/bin/env bash
# A Windows build of the program under Wine listing big shares from the resolver stand-in: 10,000
# rows, then 100,000 more, with the window shown; "关闭" with 110,000 rows listed; then, in a new
# run, "关闭" while six links of 5,000 rows each are being listed. Each case prints its figures:
# the time from the page's arrival to its last row, the longest the program took to answer the
# probe meanwhile (its GUI thread answers the user's clicks alike), and how long "关闭" took to
# end the program; first the same run's baselines, a bare list of 10,000 rows in a window of the
# probe's own (tests/blackbox/probe/bare_list.cpp). The goals (10,000 rows within 1 s, 100,000 within 10 s, no answer over 100 ms,
# "关闭" within 1 s) are figures to read; the checks hold what must never fail: every row comes,
# "关闭" ends the program with code 0 in every case.
#
# Usage: tests/blackbox/wine_big_shares.sh [build folder of the windows or windows64 preset]
set -uo pipefail

script_name=wine-big-shares
source "$(dirname "$0")/wine_desktop.sh"
build=$(cd "${1:-$source_dir/build/windows}" && pwd) || exit 1
exe=$build/src/app/lornette.exe
probe_exe=$build/tests/blackbox/probe/lornette_probe.exe
work=$build/big-shares
require_built "$exe" "$probe_exe"
trap wine_desktop_finish EXIT
trap 'exit 1' INT TERM

# The longest a list may take to fill here before the run gives up on it.
readonly fill_deadline=300

wine_desktop_start
install_quiet_program

now_ms() { date +%s%3N; }
sent_at() { sed -n "s/^sent $1 at //p" "$work/queries.log" | tail -n 1; }
# The probe watching the list fill, in the background; its lines land in <name>.watch.
start_watch() {
    (cd "$WINEPREFIX/drive_c/Lornette" && timeout $((fill_deadline + 60)) wine lornette_probe.exe \
        watch-rows "$2" "$fill_deadline") >"$work/$1.watch" 2>"$work/$1.watch.err" </dev/null &
    watch_pid=$!
    pids+=("$watch_pid")
}
watched() { sed -n "s/^$2 //p" "$work/$1.watch"; }

# list_case <name> <rows in the list afterwards> <shares...>: copies each share's link, waits for
# the list to hold that many rows and prints the figures.
list_case() {
    local name=$1 rows=$2 share last
    shift 2
    start_watch "$name" "$rows"
    for share in "$@"; do
        copy_to_x_clipboard "$(share_link "$share")"
        check "$name: the resolver is asked for $share" within "$step_deadline" grep -q "^share=$share&" "$work/queries.log"
    done
    wait "$watch_pid"
    check "$name: the list holds $rows rows" test -n "$(watched "$name" last-row)"
    last=$(watched "$name" last-row)
    [ -n "$last" ] || return
    for share in "$@"; do
        echo "figure $name: $share's page sent at $(sent_at "$share")"
    done
    echo "figure $name: last row $((last - $(sent_at "$1"))) ms after the first page was sent," \
        "longest answer $(watched "$name" longest-answer-ms) ms"
}

# close_case <name> <run>: "关闭" from the tray menu; prints how long the program took to end.
close_case() {
    local clicked
    click_tray 3
    must "$1: the tray menu pops up" within "$step_deadline" has menu_window
    clicked=$(now_ms)
    choose_menu_item 2 2
    check "$1: \"关闭\" ends the process with exit code 0" \
        within "$step_deadline" exit_code_is "$2" 0
    echo "figure $1: ended $(($(now_ms) - clicked)) ms after the click on \"关闭\" (measured to 200 ms)"
}

# The baselines, in the same run, in a window of the probe's own: a list that keeps its rows,
# filled as the program filled its list before, with a parent that passes notices on and with one
# that reads four window properties per message as the program's tray procedure does; then an
# owner-data list filled as the program fills its own.
(cd "$WINEPREFIX/drive_c/Lornette" && timeout 300 wine lornette_probe.exe bare-list 10000) \
    >"$work/bare-list.txt" 2>&1 </dev/null
check "baseline: a bare list of 10000 rows filled and destroyed" grep -q destroy-ms "$work/bare-list.txt"
while read -r name value; do
    echo "figure baseline: $name $value (10000 rows)"
done < <(grep -E -- '-ms [0-9]+$' "$work/bare-list.txt")

start_program big
must "the tray icon appears" within "$step_deadline" has tray_window
list_case ten-thousand 10000 1Rows10000
list_case hundred-thousand-more 110000 1Rows100000
close_case close-with-110000-rows big

# A new run: the last link would be listed again when the program starts, so the program starts
# only once the X clipboard holds the new text.
copy_to_x_clipboard "no link"
x_clipboard_is() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]; }
must "six: the X clipboard holds no link" within "$step_deadline" x_clipboard_is "no link"
start_program six
must "six: the tray icon appears" within "$step_deadline" has tray_window
start_watch six-first 1
for n in 1 2 3 4 5 6; do
    copy_to_x_clipboard "$(share_link "1RowsSix$n")"
    within "$step_deadline" grep -q "^share=1RowsSix$n&" "$work/queries.log"
done
wait "$watch_pid"
check "six: the first rows are listed" test -n "$(watched six-first last-row)"
close_case close-while-six-append six

[ "$failures" -eq 0 ]
