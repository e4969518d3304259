#!/usr/bin/env bash
# A Windows build of the program (the shipped 32-bit one runs under Wine's 32-bit part, through
# qemu-user here; a 64-bit one under 64-bit Wine) on a virtual X server (Xvfb), driven as its user
# would drive it, with xdotool:
#   1. first start without the download manager registered: the two notices, then the marker file
#      in the Wine user's documents folder; the tray icon; a left click shows the main window and a
#      second one hides it; a right click pops the tray menu up; "关闭" ends the process with code 0
#      and takes the icon away;
#   2. a start with the download manager registered and the marker deleted: the one notice naming
#      its path; a share link put on the X clipboard reaches the program, which asks the resolver
#      stand-in (standins/resolver/resolver_standin.py, the prefix's HTTP proxy) and shows the main
#      window with the share's three files and the button "下载" still drawn over the list's
#      corner; "关闭" again;
#   3. the whole road: the list, its check boxes (single clicks apart, and a double click), the
#      hand-off to the download manager stand-in and the timer on its dialogs; a second start;
#      twelve dialogs at once; then "wineboot --end-session" ends the session and the program
#      with it, its icon gone and the clipboard-viewer chain whole.
# Every check prints "ok" or "FAILED"; the exit status is non-zero when any check failed.
# Screenshots and logs go to <build folder>/scenario/, a fresh Wine prefix with them.
#
# With --without-vbscript the prefix is a Windows without VBScript (Wine told not to load
# vbscript.dll, so "VBScript.RegExp" cannot be created) and the scenario takes only the road from a
# copied link to the list and the hand-off of the ticked rows; screenshots and logs then go to
# <build folder>/scenario-without-vbscript/.
#
# Usage: tests/blackbox/wine_scenario.sh [--without-vbscript] [build folder of the windows or
#        windows64 preset]
set -uo pipefail

without_vbscript=false
if [ "${1:-}" = --without-vbscript ]; then
    without_vbscript=true
    shift
fi
source "$(dirname "$0")/wine_desktop.sh"
build=$(cd "${1:-$source_dir/build/windows}" && pwd) || exit 1
exe=$build/src/app/lornette.exe
standin=$build/standins/download_manager/download_manager_standin.exe
probe_exe=$build/tests/blackbox/probe/lornette_probe.exe
work=$build/scenario
$without_vbscript && work=$build/scenario-without-vbscript
require_built "$exe" "$standin" "$probe_exe"
trap wine_desktop_finish EXIT
trap 'exit 1' INT TERM

wine_desktop_start
decorate lornette.exe
marker=$documents/ECX.CBA
if $without_vbscript; then
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;vbscript=d"
fi

# Where the build made the package for Windows users (the shipped build does), the program is
# the one taken out of it.
package=$(ls "$build"/lornette-*-win32.zip 2>/dev/null | head -n 1)
if [ -n "$package" ]; then
    must "the program taken out of $(basename "$package")" \
        python3 -m zipfile -e "$package" "$work/package"
    exe=$work/package/lornette.exe
fi

# The program lies in a folder of its own on drive C, as an installed program would.
mkdir -p "$WINEPREFIX/drive_c/Lornette"
cp "$exe" "$WINEPREFIX/drive_c/Lornette/lornette.exe"

# text_lines <window>: the number of lines of dark text in the main window's file-name column,
# its header included: bands of pixel rows with a dark pixel in a strip left of the button.
text_lines() {
    local strip_height
    geometry "$1"
    strip_height=$((height - 70))
    import -window root -crop "160x${strip_height}+$((x + 40))+$((y + 24))" +repage \
        "$work/strip.png"
    convert "$work/strip.png" -colorspace gray -threshold 40% -scale "1x${strip_height}!" \
        -depth 8 -compress none "$work/strip.pgm"
    # A plain PGM file: "P2", width, height, maximum, then one value per pixel row.
    awk '{ for (i = 1; i <= NF; i++) value[++n] = $i }
        END {
            for (i = 5; i <= n; i++) { dark = value[i] < value[4]; lines += dark && !before; before = dark }
            print lines + 0
        }' "$work/strip.pgm"
}
lines_are() { [ "$(text_lines "$1")" -eq "$2" ]; }

# same_corner <screenshot> <screenshot>: two pictures of the main window alike in the lower-right
# corner, where the download button lies over the list.
same_corner() {
    local shot
    for shot in "$1" "$2"; do
        convert "$shots/$shot-window.png" -gravity southeast -crop 56x32+17+18 +repage \
            "$work/corner-$shot.png"
    done
    compare -metric AE "$work/corner-$1.png" "$work/corner-$2.png" null: 2>/dev/null
}

# A notice other than the window given (an empty argument: any notice).
another_notice() {
    local id
    id=$(notice_window)
    [ -n "$id" ] && [ "$id" != "$1" ]
}

copy_to_x_clipboard() {
    # xclip stays in the foreground as the selection's owner until it is ended.
    printf '%s' "$1" >"$work/clipboard.txt"
    xclip -selection clipboard -quiet -i "$work/clipboard.txt" >"$work/xclip.log" 2>&1 </dev/null &
    pids+=($!)
}
asked() { grep -qx "share=$1&pwd=$2" "$work/queries.log"; }

if ! $without_vbscript; then
# --- First start, the download manager not registered -----------------------------------------

start_program first
must "first start: a notice appears" within "$step_deadline" has notice_window
first_notice=$(notice_window)
screenshot notice-not-installed "$first_notice"
check "first start: no marker file while the notices are up" test ! -e "$marker"
must "first start: the first notice goes at Enter" dismiss "$first_notice"
must "first start: a second notice follows" within "$step_deadline" another_notice "$first_notice"
second_notice=$(notice_window)
screenshot notice-first-run "$second_notice"
must "first start: the second notice goes at Enter" dismiss "$second_notice"
check "first start: the empty marker file appears in the Wine user's documents folder" \
    within "$step_deadline" test -f "$marker" -a ! -s "$marker"

must "the tray icon appears in Wine's tray window" within "$step_deadline" has tray_window
check "no notice is left when the icon is there" lacks notice_window
main=$(main_window)
must "the main window exists" test -n "$main"
check "the main window is hidden at start" hidden "$main"
screenshot tray-icon "$(tray_window)"

click_tray 1
must "a left click on the tray icon shows the main window" within "$step_deadline" shown "$main"
check "the empty list shows its column header only" within "$step_deadline" lines_are "$main" 1
screenshot main-window-empty "$main"
after_double_click_time
click_tray 1
check "a second left click hides it" within "$step_deadline" hidden "$main"

click_tray 3
must "a right click on the tray icon pops the tray menu up" within "$step_deadline" has menu_window
screenshot tray-menu "$(menu_window)"
choose_menu_item 2 2
check "\"关闭\" ends the process with exit code 0" within "$step_deadline" exit_code_is first 0
check "the icon leaves the tray with the process" within "$step_deadline" lacks tray_window

# --- A start with the download manager registered ---------------------------------------------

downloader='C:\Program Files\下载工具\IDMan.exe'
must "the download manager registered" wine_reg add "$manager_key" /ve /d "$downloader" /f
rm -f "$marker"

start_program second
must "registered: a notice appears" within "$step_deadline" has notice_window
found_notice=$(notice_window)
screenshot notice-found "$found_notice"
must "registered: the notice goes at Enter" dismiss "$found_notice"
must "registered: the tray icon appears" within "$step_deadline" has tray_window
check "registered: that one notice was all" lacks notice_window
check "registered: the marker file is back" test -f "$marker"
main=$(main_window)

copy_to_x_clipboard $'链接: https://pan.example.com/s/1SampleFiles 提取码: abcd\n复制这段内容后打开'
# Wine hands a change of the X clipboard on to the clipboard-viewer chain as Windows would.
check "a share link on the X clipboard reaches the program, which asks the resolver" \
    within "$step_deadline" asked 1SampleFiles abcd
check "the main window comes up with the answer" within "$step_deadline" shown "$main"
check "the list shows the share's three files" within "$step_deadline" lines_are "$main" 4
screenshot main-window-rows "$main"
check "the button \"下载\" stays drawn over the list's corner" \
    same_corner main-window-empty main-window-rows

end_program second
fi

# --- The whole road: list, hand-off, the timer on the download manager's dialogs ----------------

# The download manager stand-in, registered where the program reads its path; its folder's name
# holds a space, as the real one's does.
manager_folder='C:\Program Files\Internet Download Manager'
manager="$manager_folder\IDMan.exe"
mkdir -p "$WINEPREFIX/drive_c/Program Files/Internet Download Manager"
cp "$standin" "$WINEPREFIX/drive_c/Program Files/Internet Download Manager/IDMan.exe"
cp "$probe_exe" "$WINEPREFIX/drive_c/Lornette/lornette_probe.exe"
decorate IDMan.exe
must "the download manager stand-in registered" wine_reg add "$manager_key" /ve /d "$manager" /f

# probe <command...>: what the program's windows hold, read through the platform's own calls
# (tests/blackbox/probe); its output goes through a file, as all of Wine's does.
probe() {
    (cd "$WINEPREFIX/drive_c/Lornette" && timeout "${within_left:-120}" wine lornette_probe.exe "$@") \
        >"$work/probe.out" 2>>"$work/probe.err" </dev/null
    local status=$?
    cat "$work/probe.out"
    return $status
}
# rows_are <count> <checked|unchecked>: the list holds that many rows, each in that state.
rows_are() {
    local out
    out=$(probe rows) || return 1
    [ "$(sed -n 's/^rows //p' <<<"$out")" = "$1" ] &&
        [ "$(grep -cE "^row [0-9]+ $2\$" <<<"$out")" = "$1" ]
}
# rows_read <state...>: the list holds one row per state given (checked or unchecked), top to
# bottom.
rows_read() {
    local out expected row=0 state
    out=$(probe rows) || return 1
    expected="rows $#"
    for state in "$@"; do
        expected+=$'\n'"row $row $state"
        row=$((row + 1))
    done
    [ "$out" = "$expected" ]
}
# click_check_box <row> [clicks]: a click on the row's check box in the result list, or that many
# clicks 100 ms apart in one go: two of them make a double click, well within the double-click
# time whatever the machine's speed.
click_check_box() {
    local point
    point=$(probe check-box "$1" | sed -n 's/^check-box //p')
    [ -n "$point" ] && xdotool mousemove $point click --repeat "${2:-1}" --delay 100 1
}
# click_file_name <row>: a click on the row's file name, right of its check box.
click_file_name() {
    local point
    point=$(probe check-box "$1" | sed -n 's/^check-box //p')
    [ -n "$point" ] && xdotool mousemove $((${point% *} + 60)) "${point#* }" click 1
}
foreground_is_main() { probe foreground | grep -q "^foreground $(probe_main_handle) "; }
probe_main_handle() { probe foreground | sed -n 's/^main \([0-9a-fx]*\) .*/\1/p'; }
# The window at the top of the z-order, Wine's own topmost windows aside.
top_is_main() {
    [ "$(probe zorder | awk '$2 == "normal" { print $1; exit }')" = "$(probe_main_handle)" ]
}
main_hidden() { probe foreground | grep -q '^main [0-9a-fx]* hidden$'; }

if $without_vbscript; then
    check "without VBScript: \"VBScript.RegExp\" cannot be created in the prefix" \
        eval '! probe script-engine'
    # The first-run notices belong to the full scenario.
    touch "$marker"
fi
start_program road
must "road: the tray icon appears" within "$step_deadline" has tray_window
main=$(main_window)
copy_to_x_clipboard 'https://pan.example.com/s/1AwkwardNames'
must "road: the share with awkward names is asked for" \
    within "$step_deadline" asked 1AwkwardNames ''
must "road: its three rows are listed, none ticked" within "$step_deadline" rows_are 3 unchecked
screenshot road-listed "$main"
list_menu_choose 1
must "road: \"全选\" ticks every row" within "$step_deadline" rows_are 3 checked
press_download
awkward_names=('报价 最终版.txt' '备份_' '会议 记录.txt')
check "road: \"下载\" starts the stand-in once per ticked row, top to bottom, each with the six arguments" \
    within "$step_deadline" road starts "$records" 1 "$manager" 1AwkwardNames "${awkward_names[@]}"
screenshot road-dialogs
check "road: the timer clicks every details dialog and answers every box, and the stand-ins end" \
    within 120 standins_gone
check "road: each details dialog was clicked in its caption only" \
    road clicks "$records" '报价 最终版.txt' '备份_' '会议 记录.txt'
check "road: every file lies in the Downloads folder with the bytes served" \
    road files "$downloads" 1AwkwardNames '报价 最终版.txt' '备份_' '会议 记录.txt'
check "road: the Downloads folder holds the downloads alone, the stand-in's records lie apart" \
    road downloads-only "$downloads" '报价 最终版.txt' '备份_' '会议 记录.txt'

if $without_vbscript; then
    end_program road
    [ "$failures" -eq 0 ]
    exit
fi

list_menu_choose 2
must "road: \"反选\" unticks every row" within "$step_deadline" rows_are 3 unchecked
press_download
# The button's handler starts what it starts before the program takes its next input: once the
# click on a check box that comes after the press has ticked its row, nothing more can come of
# the press.
click_check_box 1
check "road: a click on the second row's check box ticks that row alone" \
    within "$step_deadline" rows_read unchecked checked unchecked
check "road: with nothing ticked \"下载\" starts nothing" eval 'starts_are 3 && standins_gone'
after_double_click_time
click_check_box 1
check "road: a second click on it, later than the double-click time, unticks it" \
    within "$step_deadline" rows_are 3 unchecked
# A double click reaches the list as a click and a double click; each of its presses flips the
# box, so it leaves the box as it was: the click after it ticks the row again.
after_double_click_time
click_check_box 1 2
after_double_click_time
click_check_box 1
check "road: two quick clicks on it (a double click) flip it twice, the click after them ticks it" \
    within "$step_deadline" rows_read unchecked checked unchecked
# A click on the row's file name focuses the row and leaves its box; the space bar then flips the
# focused row's box (a click on the box itself focuses no row in Wine's list). Had the click on the
# name flipped the box, the space bar would tick it again.
click_file_name 1
xdotool key space
check "road: a click on that row's file name leaves its box, the space bar then unticks it" \
    within "$step_deadline" rows_are 3 unchecked

# --- A second start ----------------------------------------------------------------------------

check "second start, window shown: the first window is shown" shown "$main"
# Another program's window in front, so that the second start has something to bring forward.
wine notepad >"$work/notepad.log" 2>&1 </dev/null &
notepad=$!
pids+=($notepad)
notepad_in_front() { probe foreground | grep -q '^foreground [0-9a-fx]* Notepad '; }
must "second start, window shown: another program's window is the foreground window" \
    within "$step_deadline" notepad_in_front
start_program again-shown
check "second start, window shown: it ends with exit code 0" \
    within "$step_deadline" exit_code_is again-shown 0
check "second start, window shown: no notice" lacks notice_window
check "second start, window shown: the first window is the foreground window" foreground_is_main
check "second start, window shown: ... and at the top of the z-order" top_is_main
# Closed as its user would close it, by a close request, not by a signal.
wine taskkill /im notepad.exe >>"$work/notepad.log" 2>&1 </dev/null
notepad_gone() { ! kill -0 "$notepad" 2>/dev/null; }
check "second start: the other program's window closes" within "$step_deadline" notepad_gone
click_tray 1
must "second start, window hidden: the first window hides at a tray click" within "$step_deadline" main_hidden
foreground_before=$(probe foreground | sed -n 's/^foreground \([0-9a-fx]*\) .*/\1/p')
start_program again-hidden
check "second start, window hidden: it ends with exit code 0" \
    within "$step_deadline" exit_code_is again-hidden 0
check "second start, window hidden: nothing is activated" \
    eval '[ "$(probe foreground | sed -n "s/^foreground \([0-9a-fx]*\) .*/\1/p")" = "$foreground_before" ] && main_hidden'
check "the first instance runs on" running road
end_program road
must "road: the tray icon goes with the program" within "$step_deadline" lacks tray_window

# A watcher in the clipboard-viewer chain before the program of the last part joins it: when the
# session ends, the program's leaving the chain puts the watcher first again.
(cd "$WINEPREFIX/drive_c/Lornette" && wine lornette_probe.exe watch-clipboard-chain 'C:\chain-watched') \
    >"$work/chain-watcher.log" 2>&1 </dev/null &
pids+=($!)
must "a watcher joins the clipboard-viewer chain" \
    within "$step_deadline" test -s "$WINEPREFIX/drive_c/chain-watched"
chain_watcher=$(sed -n 's/^ready //p' "$WINEPREFIX/drive_c/chain-watched" | tr -d '\r')
first_viewer_is() { probe clipboard-viewer | grep -q "^clipboard-viewer $1 "; }

# A full-screen window of the probe's under every other records any click that reaches it, for the
# last part. Without a window manager Wine leaves it above the X windows of those shown before it,
# so it comes up while the program has no window shown, not even its tray icon.
(cd "$WINEPREFIX/drive_c/Lornette" && wine lornette_probe.exe catch-clicks 'C:\clicks-missed.log' 'C:\catcher-ready') \
    >"$work/catcher.log" 2>&1 </dev/null &
pids+=($!)
must "a full-screen window under every other catches stray clicks" \
    within "$step_deadline" test -e "$WINEPREFIX/drive_c/catcher-ready"

start_program after-close
must "after \"关闭\": a new start runs as a first instance, with its tray icon" \
    within "$step_deadline" has tray_window
check "after \"关闭\": ... and keeps running" running after-close

# --- Twelve dialogs at once: no click of the timer outside a details dialog's caption ------------

main=$(main_window)
copy_to_x_clipboard 'https://pan.example.com/s/1TwelveFiles'
must "twelve: the share is listed, twelve rows" within "$step_deadline" rows_are 12 unchecked
list_menu_choose 1
must "twelve: \"全选\" ticks them" within "$step_deadline" rows_are 12 checked
first_twelve=$(($(starts) + 1))
# The main window goes before the dialogs come, so that only they stand above the catcher; the
# hand-off is then started without a click. Whatever the user does while the program's timer
# works on the dialogs runs against it: the timer moves the pointer to each dialog it clicks, and
# a tray click that hid the main window while the first dialogs came let one of the timer's
# clicks reach the catcher in two runs of twelve here.
click_tray 1
must "twelve: the main window hides at a tray click" within "$step_deadline" hidden "$main"
must "twelve: \"下载\" hands the rows over" eval 'probe press-download >/dev/null'
twelve_names=(part-{01..12}.bin)
check "twelve: twelve starts with the six arguments each" within 180 \
    road starts "$records" "$first_twelve" "$manager" 1TwelveFiles "${twelve_names[@]}"
screenshot twelve-dialogs
check "twelve: the timer works through all twelve dialogs" within 240 standins_gone
check "twelve: every click of the timer landed in a details dialog's caption" \
    road clicks "$records" "${twelve_names[@]}"
check "twelve: no click landed outside the dialogs" test ! -s "$WINEPREFIX/drive_c/clicks-missed.log"
check "twelve: every file lies in the Downloads folder with the bytes served" \
    road files "$downloads" 1TwelveFiles "${twelve_names[@]}"
check "twelve: the Downloads folder holds the downloads alone" \
    road downloads-only "$downloads" '报价 最终版.txt' '备份_' '会议 记录.txt' "${twelve_names[@]}"

# --- The end of the session ----------------------------------------------------------------------

# The catcher would answer yes to the end of the session and then stay; Wine waits for it.
must "end of session: the click catcher goes" eval 'probe stop-catching >/dev/null'
check "end of session: the program stands first in the clipboard-viewer chain" \
    first_viewer_is "$(probe_main_handle) LornetteMainWindow"
end_session() { timeout "$step_deadline" wine wineboot.exe --end-session >"$work/end-session.log" 2>&1 </dev/null; }
check "end of session: \"wineboot --end-session\" ends the session (exit code 0)" end_session
check "end of session: the program ends with it, with exit code 0" \
    within "$step_deadline" exit_code_is after-close 0
check "end of session: its icon leaves the tray" within "$step_deadline" lacks tray_window
check "end of session: the clipboard-viewer chain is whole, the watcher behind the program first again" \
    first_viewer_is "$chain_watcher"
check "the watcher leaves the chain" eval 'probe stop-watching-chain >/dev/null'

[ "$failures" -eq 0 ]
