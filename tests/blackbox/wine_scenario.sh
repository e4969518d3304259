#!/usr/bin/env bash
# The real program, built for 64-bit Windows, run under Wine on a virtual X server (Xvfb) and
# driven as its user would drive it, with xdotool:
#   1. first start without the download manager registered: the two notices, then the marker file
#      in the Wine user's documents folder; the tray icon; a left click shows the main window and a
#      second one hides it; a right click pops the tray menu up; "关闭" ends the process with code 0
#      and takes the icon away;
#   2. a start with the download manager registered and the marker deleted: the one notice naming
#      its path; a share link put on the X clipboard reaches the program, which asks the resolver
#      stand-in (tests/blackbox/resolver_stand_in.py, on the loopback port the build's resolver
#      address names) and shows the main window with the share's three files and the button "下载"
#      still drawn over the list's corner; "关闭" again.
# Every check prints "ok" or "FAILED"; the exit status is non-zero when any check failed.
# Screenshots and logs go to <build folder>/scenario/, a fresh Wine prefix with them.
#
# Usage: tests/blackbox/wine_scenario.sh [build folder of the windows64 preset]
set -uo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$source_dir/build/windows64}" && pwd) || exit 1
exe=$build/src/app/lornette.exe
work=$build/scenario
shots=$work/screenshots
# Set first: every wineserver call below, the one at the end included, reaches this prefix only.
export WINEPREFIX=$work/prefix

# Generous bounds for what a busy two-core machine needs; the checks poll and go on at once.
readonly prefix_deadline=180 step_deadline=30

failures=0
pids=()
screen=

pass() { echo "ok      $1"; }
# fail <what>: counts the failure and keeps the screen as it was for the logs.
fail() {
    failures=$((failures + 1))
    echo "FAILED  $1"
    [ -n "$screen" ] && import -window root "$shots/failed-$failures.png" 2>/dev/null &&
        echo "        the screen then: $shots/failed-$failures.png"
    return 1
}
# check <what> <command...>
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# must <what> <command...>: a check the rest of the scenario cannot do without.
must() {
    check "$@" || {
        echo "wine-scenario: stopped, the later checks depend on this one (logs in $work)"
        exit 1
    }
}
# within <seconds> <command...>: polls the command until it succeeds or the time is up. The time
# is counted in pauses between polls, not read from the clock, which may be set while it runs.
within() {
    local polls=$(($1 * 5))
    shift
    until "$@"; do
        polls=$((polls - 1))
        [ "$polls" -le 0 ] && return 1
        sleep 0.2
    done
}

finish() {
    local status=$? pid
    # Wine's output always goes to files: the services it starts would hold a pipe open.
    [ -d "$WINEPREFIX" ] && timeout 30 wineserver -k >/dev/null 2>&1
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    if [ "$status" -eq 0 ]; then
        echo "wine-scenario: all checks passed in $SECONDS s; screenshots in $shots"
    else
        echo "wine-scenario: FAILED after $SECONDS s, $failures check(s) failed; logs in $work"
    fi
}
trap finish EXIT
trap 'exit 1' INT TERM

# --- Set-up -----------------------------------------------------------------------------------

for tool in wine wineboot wineserver Xvfb xdotool xclip xwininfo import convert python3; do
    command -v "$tool" >/dev/null || {
        echo "wine-scenario: $tool is missing; scripts/install-deps.sh installs it"
        exit 1
    }
done
[ -f "$exe" ] || {
    echo "wine-scenario: no $exe; build it with: cmake --preset windows64 && cmake --build --preset windows64"
    exit 1
}
locale -a | grep -qiE '^zh_CN\.utf-?8$' || {
    echo "wine-scenario: the zh_CN.UTF-8 locale is missing (localedef -i zh_CN -f UTF-8 zh_CN.UTF-8)"
    exit 1
}

# A run that was cut short may have left its Wine processes behind.
[ -d "$WINEPREFIX" ] && timeout 30 wineserver -k >/dev/null 2>&1
rm -rf "$work"
mkdir -p "$work/home" "$shots"
cd "$work" || exit 1

# A display of its own: Xvfb picks a free number and writes it to the given descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 </dev/null &
pids+=($!)
must "Xvfb started" within 30 test -s "$work/display"
screen=":$(head -n 1 "$work/display")"
export DISPLAY=$screen

unset WINEARCH XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
export HOME=$work/home LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

started=$SECONDS
wineboot -i >"$work/wineboot.log" 2>&1 </dev/null
timeout "$prefix_deadline" wineserver -w >>"$work/wineserver.log" 2>&1
must "fresh Wine prefix created ($((SECONDS - started)) s)" test -d "$WINEPREFIX/drive_c/windows"

# wine_reg <log name> <arguments of reg.exe...>; reg.exe speaks code page 936, so its log is GBK.
wine_reg() {
    local log=$1
    shift
    wine reg "$@" >>"$work/$log" 2>&1 </dev/null
}
# Without a window manager Wine draws the program's frames and captions itself; Wine's own tray
# window stays as it is, a bare row of icons.
must "Wine set to draw the program's window captions" wine_reg reg.log add \
    'HKCU\Software\Wine\AppDefaults\lornette.exe\X11 Driver' /v Decorated /d N /f

documents=
for folder in "$WINEPREFIX"/drive_c/users/*/Documents; do
    [ "$folder" = "$WINEPREFIX/drive_c/users/Public/Documents" ] || documents=$folder
done
must "the Wine user's documents folder exists" test -d "$documents"
marker=$documents/ECX.CBA

# The program lies in a folder of its own on drive C, as an installed program would.
mkdir -p "$WINEPREFIX/drive_c/Lornette"
cp "$exe" "$WINEPREFIX/drive_c/Lornette/lornette.exe"

# --- Windows and screenshots ------------------------------------------------------------------

visible_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
notice_window() { visible_named '^信息：$'; }
main_window() { xdotool search --name '^Lornette$' 2>/dev/null | head -n 1; }
tray_window() { visible_named '^Wine System Tray$'; }
# The popup menu: the program's one visible window without a title.
menu_window() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^lornette\.exe$' 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && echo "$id" && return
    done
}
has() { [ -n "$("$@")" ]; }
lacks() { [ -z "$("$@")" ]; }
# A notice other than the window given (an empty argument: any notice).
another_notice() {
    local id
    id=$(notice_window)
    [ -n "$id" ] && [ "$id" != "$1" ]
}
shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! shown "$1"; }

# geometry <window>: sets x, y, width and height to the window's place on the screen.
geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    x=$X y=$Y width=$WIDTH height=$HEIGHT
}

# screenshot <name> [window]: the whole screen, and with a window also that window alone.
screenshot() {
    import -window root "$shots/$1.png"
    if [ $# -eq 2 ]; then
        geometry "$2"
        convert "$shots/$1.png" -crop "${width}x${height}+${x}+${y}" +repage "$shots/$1-window.png"
    fi
}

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

# click_tray <button>: the program's icon is the first one in Wine's tray window, a 16-pixel icon
# in a 20-pixel row at the window's bottom.
click_tray() {
    local tray
    tray=$(tray_window)
    geometry "$tray"
    xdotool mousemove --window "$tray" 10 $((height - 10)) click "$1"
}
# choose_menu_item <index> <count>: clicks the middle of an item of the open popup menu.
choose_menu_item() {
    local menu
    menu=$(menu_window)
    geometry "$menu"
    xdotool mousemove --window "$menu" $((width / 2)) $(((2 * $1 - 1) * height / (2 * $2))) click 1
}
# dismiss <window>: presses Enter in a message box, which is its OK button, and waits for the box
# to go; a key press that came before the box took keys is repeated.
dismiss() {
    local attempt
    for attempt in 1 2 3; do
        timeout 10 xdotool windowfocus --sync "$1" key Return && within 10 hidden "$1" && return
    done
    return 1
}

# start_program <run name>: starts the program; its exit code lands in <run name>.rc.
start_program() {
    (
        cd "$WINEPREFIX/drive_c/Lornette" && wine lornette.exe
        echo $? >"$work/$1.rc"
    ) >"$work/$1.log" 2>&1 </dev/null &
    pids+=($!)
}
exit_code_is() { [ -s "$work/$1.rc" ] && [ "$(cat "$work/$1.rc")" = "$2" ]; }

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
must "the download manager registered" wine_reg reg.log add \
    'HKLM\SOFTWARE\Classes\WOW6432Node\CLSID\{AC746233-E9D3-49CD-862F-068F7B7CCCA4}\LocalServer32' \
    /ve /d "$downloader" /f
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

resolver_url=$(sed -n 's/^LORNETTE_RESOLVER_BASE_URL:[A-Z]*=//p' "$build/CMakeCache.txt")
port=$(sed -nE 's|^http://127\.0\.0\.1:([0-9]+)/$|\1|p' <<<"$resolver_url")
if [ -z "$port" ]; then
    echo "skipped the clipboard part: the build asks its resolver at $resolver_url, not on a" \
        "loopback port (the windows64 preset sets one)"
else
    # Its own word, not a connection: another program may hold the port.
    listening() { grep -q '^listening' "$work/resolver.log"; }
    : >"$work/queries.log"
    python3 "$source_dir/tests/blackbox/resolver_stand_in.py" "$port" "$work/queries.log" \
        >"$work/resolver.log" 2>&1 </dev/null &
    pids+=($!)
    must "the resolver stand-in listens on 127.0.0.1:$port (else see resolver.log)" within "$step_deadline" listening

    # xclip stays in the foreground as the selection's owner until it is ended.
    printf '链接: https://pan.example.com/s/1SampleFiles 提取码: abcd\n复制这段内容后打开' \
        >"$work/clipboard.txt"
    xclip -selection clipboard -quiet -i "$work/clipboard.txt" >"$work/xclip.log" 2>&1 </dev/null &
    pids+=($!)
    asked() { grep -qx 'share=1SampleFiles&pwd=abcd' "$work/queries.log"; }
    # Wine hands a change of the X clipboard on to the clipboard-viewer chain as Windows would.
    check "a share link on the X clipboard reaches the program, which asks the resolver" \
        within "$step_deadline" asked
    check "the main window comes up with the answer" within "$step_deadline" shown "$main"
    check "the list shows the share's three files" within "$step_deadline" lines_are "$main" 4
    screenshot main-window-rows "$main"
    check "the button \"下载\" stays drawn over the list's corner" \
        same_corner main-window-empty main-window-rows
fi

click_tray 3
must "registered: the tray menu pops up" within "$step_deadline" has menu_window
choose_menu_item 2 2
check "registered: \"关闭\" ends the process with exit code 0" \
    within "$step_deadline" exit_code_is second 0

[ "$failures" -eq 0 ]
