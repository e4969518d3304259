# A Wine desktop for a Windows build of the program, sourced by the scenario (wine_scenario.sh): a
# virtual X server, a fresh Wine prefix of the program's kind (32 or 64 bits) under code page 936, the resolver stand-in as the prefix's
# HTTP proxy, and small helpers to find, show and click the program's windows.
#
# The caller sets `work` (a folder of its own, emptied here) and `exe` (the program, whose machine
# type chooses the prefix's) before `wine_desktop_start`, and may set
# `screen_size` (default 1024x768x24). `wine_desktop_start` is three steps; a caller with a
# display of its own (scripts/show-under-wine.sh) takes the first and the last. Checks print "ok"
# or "FAILED" (`check`, `must`); `failures` counts them. Everything runs under `set -u`.

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The shell and the tools around Wine speak English whatever the caller's locale; only Wine runs
# under the Chinese locale of the program's target systems (code page 936).
unset LC_ALL
export LC_MESSAGES=C LANGUAGE=en
in_wine_locale() { LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$@"; }

# Generous bounds for what a busy two-core machine needs; the checks poll and go on at once.
readonly prefix_deadline=240 step_deadline=45

# The name the messages go under; a script that sources this file may set its own first.
script_name=${script_name:-wine-scenario}
failures=0
pids=()
screen=
shots=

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
        echo "$script_name: stopped, the later checks depend on this one (logs in $work)"
        exit 1
    }
}
# monotonic_ms: milliseconds since the machine started, a clock that nobody sets.
monotonic_ms() {
    local uptime
    read -r uptime _ </proc/uptime
    echo $((10#${uptime/./} * 10))
}
# within <seconds> <command...>: polls the command until it succeeds or the time is up, and shows
# what its last try printed when none succeeded. The time is wall time on the monotonic clock,
# whatever each try costs: under an emulator a probe is a whole emulated process. Each try may
# read `within_left`, the whole seconds left, to bound a slow probe of its own.
within() {
    local deadline=$(($(monotonic_ms) + $1 * 1000)) status=1
    shift
    while :; do
        within_left=$(((deadline - $(monotonic_ms) + 999) / 1000))
        if [ "$within_left" -le 0 ]; then
            cat "$work/within.out" 2>/dev/null
            break
        fi
        "$@" >"$work/within.out" && status=0 && break
        sleep 0.2
    done
    unset within_left
    return $status
}
# after_double_click_time: a pause longer than the double-click time (Windows' default 500 ms,
# which Wine keeps), so that the next click is no double click with the one before. A lower
# bound: called once a check has seen the earlier click handled, the next press comes later than
# that by at least the pause, however slow the machine.
after_double_click_time() { sleep 0.6; }
has() { [ -n "$("$@")" ]; }
lacks() { [ -z "$("$@")" ]; }

source "$source_dir/scripts/wine-kind.sh"

# running_job <pid>: whether the process is still one of this shell's running jobs. A job that
# ended long ago left its number free for another process: on a busy machine numbers come round
# again within minutes, and a stray end once took another run's resolver stand-in in the middle
# of its storm.
running_job() { [[ " $(jobs -pr | tr '\n' ' ') " == *" $1 "* ]]; }
# end_jobs <pid...>: ends those of the processes that are still this shell's running jobs.
end_jobs() {
    local pid
    for pid in "$@"; do
        running_job "$pid" && kill "$pid" 2>/dev/null
    done
}

wine_desktop_finish() {
    local status=$?
    # Wine's output always goes to files: the services it starts would hold a pipe open.
    [ -d "${WINEPREFIX:-}" ] && timeout 30 wineserver -k >/dev/null 2>&1
    end_jobs "${pids[@]}"
    wait 2>/dev/null
    if [ "$status" -eq 0 ]; then
        echo "$script_name: all checks passed in $SECONDS s; screenshots in $shots"
    else
        echo "$script_name: FAILED after $SECONDS s, $failures check(s) failed; logs in $work"
    fi
}

# wine_reg <arguments of reg.exe...>; reg.exe speaks code page 936, so its log is GBK. Now and
# then Wine fails to start its own tool at all ("ShellExecuteEx 失败: 内部错误", once in a test
# command's hundreds of calls, and not again when run alone), so a failed call is tried twice more.
wine_reg() {
    local try
    for try in 1 2 3; do
        wine reg "$@" >>"$work/reg.log" 2>&1 </dev/null && return 0
        echo "(wine_reg: try $try failed)" >>"$work/reg.log"
    done
    return 1
}

# The resolver stand-in listens on a loopback port and serves as the prefix's HTTP proxy: Wine's
# WinHTTP takes its default proxy from http_proxy (where Windows takes the one `netsh winhttp set
# proxy` stores), so the shipped build reaches it under the resolver address it was built with.
# Sets resolver_pid.
start_resolver() {
    : >"$work/queries.log"
    python3 "$source_dir/standins/resolver/resolver_standin.py" 0 "$work/queries.log" \
        ${resolver_options[@]+"${resolver_options[@]}"} >"$work/resolver.log" 2>&1 </dev/null &
    pids+=($!)
    resolver_pid=$!
    resolver_listening() { grep -q '^listening' "$work/resolver.log"; }
    must "the resolver stand-in listens on a loopback port (else see resolver.log)" \
        within "$step_deadline" resolver_listening
    export http_proxy
    http_proxy="http://$(sed -n 's/^listening on //p' "$work/resolver.log")"
}

# wine_work_prepare <tools...>: checks the tools and what the program's kind needs, sets
# WINEPREFIX, `arch` and `shots`, and empties `work`, Wine processes of a run cut short ended.
wine_work_prepare() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "$script_name: $tool is missing; scripts/install-deps.sh installs it"
            exit 1
        }
    done
    wine_kind_for "$exe"
    arch=$WINEARCH
    if [ "$arch" = win32 ]; then
        "$source_dir/scripts/i386-runtime.sh" --check || {
            echo "$script_name: 32-bit programs have no runner here; scripts/install-deps.sh registers qemu-i386"
            exit 1
        }
    fi
    locale -a | grep -qiE '^zh_CN\.utf-?8$' || {
        echo "$script_name: the zh_CN.UTF-8 locale is missing; scripts/install-deps.sh makes it"
        exit 1
    }
    # Set first: every wineserver call, the one at the end included, reaches this prefix only.
    export WINEPREFIX=$work/prefix
    shots=$work/screenshots
    # A run that was cut short may have left its Wine processes behind.
    [ -d "$WINEPREFIX" ] && timeout 30 wineserver -k >/dev/null 2>&1
    rm -rf "$work"
    mkdir -p "$work/home" "$shots"
    cd "$work" || exit 1
}

# wine_virtual_display: a display of its own, on which the checks' screenshots are taken; sets
# DISPLAY. Xvfb picks a free number and writes it to the given descriptor.
wine_virtual_display() {
    Xvfb -displayfd 3 -screen 0 "${screen_size:-1024x768x24}" -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 </dev/null &
    pids+=($!)
    must "Xvfb started" within 30 test -s "$work/display"
    screen=":$(head -n 1 "$work/display")"
    export DISPLAY=$screen
}

# wine_fonts_visible: Debian's Wine 8 does not look in its own font folder (fonts-wine's
# /usr/share/wine/fonts), so without the symbol font there it draws the caption buttons as
# letters; fontconfig, where it looks too, is told of the folder for the user HOME names.
wine_fonts_visible() {
    mkdir -p "$HOME/.config/fontconfig"
    cat >"$HOME/.config/fontconfig/fonts.conf" <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/wine/fonts</dir>
</fontconfig>
XML
}

# wine_prefix_start: on the display DISPLAY names, a fresh prefix of the program's kind under
# code page 936 and the resolver stand-in as its proxy; sets HOME, `documents` (the Wine user's
# documents folder), `downloads` (the Downloads folder, where the download manager stand-in saves
# its downloads) and `records` (the folder where the stand-in keeps its records of arguments,
# clicks and starts: download-manager-standin in the user's local application data).
wine_prefix_start() {
    local folder started
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME http_proxy https_proxy no_proxy
    export HOME=$work/home
    # Wine links the user's documents and downloads folders to the folders of those names in
    # HOME, where there are such, and else both to HOME itself, which makes them one folder.
    mkdir -p "$HOME/Documents" "$HOME/Downloads"
    wine_fonts_visible
    # No Mono or Gecko to install, and no debugger for a crashed process: under qemu-user it may
    # hang, and its console would lie on the screen.
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

    started=$SECONDS
    # A copy of the pristine prefix of its kind, made once (scripts/wine-kind.sh).
    timeout "$prefix_deadline" bash -c 'source "$1" && wine_fresh_prefix "$2" "$3"' _ \
        "$source_dir/scripts/wine-kind.sh" "$WINEPREFIX" "$HOME" >"$work/wineboot.log" 2>&1 </dev/null
    must "fresh $arch Wine prefix created ($((SECONDS - started)) s)" test -d "$WINEPREFIX/drive_c/windows"
    # Under qemu-user Wine's own components may crash (see docs/decisions/wine.md, "qemu-user 7.2
    # is not sound for Wine"); no dialog is to wait for that.
    must "Wine's crash dialog turned off" wine_reg add 'HKCU\Software\Wine\WineDbg' \
        /v ShowCrashDialog /t REG_DWORD /d 0 /f

    documents= downloads= records=
    for folder in "$WINEPREFIX"/drive_c/users/*; do
        [ "$folder" = "$WINEPREFIX/drive_c/users/Public" ] && continue
        documents=$folder/Documents downloads=$folder/Downloads
        records=$folder/AppData/Local/download-manager-standin
    done
    must "the Wine user's documents folder exists" test -d "$documents"
    must "the Wine user's documents and downloads folders are two" \
        test "$(cd "$documents" && pwd -P)" != "$(cd "$downloads" && pwd -P)"
    start_resolver
}

# wine_desktop_start: the virtual display, the prefix and the resolver.
wine_desktop_start() {
    wine_work_prepare wine wineboot wineserver Xvfb xdotool xclip xwininfo import convert python3
    wine_virtual_display
    wine_prefix_start
}

# Where the program looks for the download manager.
readonly manager_key='HKLM\SOFTWARE\Classes\WOW6432Node\CLSID\{AC746233-E9D3-49CD-862F-068F7B7CCCA4}\LocalServer32'

# require_built <file...>: stops, naming the build command, when a Windows build lacks a file.
require_built() {
    local file
    for file in "$@"; do
        [ -f "$file" ] || {
            echo "$script_name: no $file; build it with: cmake --preset windows && cmake --build --preset windows"
            exit 1
        }
    done
}

# install_quiet_program: the program and the probe in C:\Lornette, with the download manager
# registered and its marker file present, so that a start brings up no notice. Needs `exe` and
# `probe_exe`.
install_quiet_program() {
    mkdir -p "$WINEPREFIX/drive_c/Lornette"
    cp "$exe" "$WINEPREFIX/drive_c/Lornette/lornette.exe"
    cp "$probe_exe" "$WINEPREFIX/drive_c/Lornette/lornette_probe.exe"
    must "the download manager registered" wine_reg add "$manager_key" /ve /d 'C:\IDM\IDMan.exe' /f
    touch "$documents/ECX.CBA"
}

# copy_to_x_clipboard <text>: another program copies the text, as a user's browser would.
copy_to_x_clipboard() {
    printf '%s' "$1" >"$work/clipboard.txt"
    xclip -selection clipboard -quiet -i "$work/clipboard.txt" >"$work/xclip.log" 2>&1 </dev/null &
    pids+=($!)
}
share_link() { printf 'https://pan.example.com/s/%s' "$1"; }

# decorate <program file name>: without a window manager Wine draws the program's frames and
# captions itself only when told to; Wine's own tray window stays a bare row of icons.
decorate() {
    must "Wine set to draw the captions of $1" wine_reg add \
        "HKCU\\Software\\Wine\\AppDefaults\\$1\\X11 Driver" /v Decorated /d N /f
}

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
shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! shown "$1"; }

# geometry <window>: sets x, y, width and height to the window's place on the screen.
geometry() {
    local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN WINDOW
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

# click_tray <button>: the program's icon is the first one in Wine's tray window, a 16-pixel icon
# in a 20-pixel row at the window's bottom.
click_tray() {
    local tray
    within "$step_deadline" has tray_window || return 1
    # A search that meets a window going away finds nothing: no click then.
    tray=$(tray_window)
    [ -n "$tray" ] || return 1
    geometry "$tray"
    xdotool mousemove --window "$tray" 10 $((height - 10)) click "$1"
}
# choose_menu_item <index> <count>: clicks the middle of an item of the open popup menu.
choose_menu_item() {
    local menu
    menu=$(menu_window)
    [ -n "$menu" ] || return 1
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

# --- The download manager stand-in and the hand-off ---------------------------------------------

# What the stand-in received is read through road_checks.py (its start_records) and starts: both
# know where the stand-in keeps its records.
starts() { ls "$records/starts" 2>/dev/null | grep -c '\.txt$'; }
starts_are() { [ "$(starts)" -eq "$1" ]; }
# Only this prefix's stand-ins count: the Wine stages beside this one start their own.
standins_gone() { [ -z "$(prefix_pids IDMan.exe)" ]; }
road() { python3 "$source_dir/tests/blackbox/road_checks.py" "$@"; }

# list_menu_choose <index>: a right click in the list of the main window `main`, then an item of
# its menu (全选, 反选).
list_menu_choose() {
    geometry "$main"
    xdotool mousemove --window "$main" 100 100 click 3
    within "$step_deadline" has menu_window || return 1
    choose_menu_item "$1" 2
}
# press_download: a click on the button "下载" in the main window's lower right corner.
press_download() {
    geometry "$main"
    xdotool mousemove --window "$main" $((width - 45)) $((height - 34)) click 1
}

# start_program <run name>: starts the installed program; its exit code lands in <run name>.rc.
start_program() {
    (
        cd "$WINEPREFIX/drive_c/Lornette" && wine lornette.exe
        echo $? >"$work/$1.rc"
    ) >"$work/$1.log" 2>&1 </dev/null &
    pids+=($!)
}
# probe <command...>: the probe in the program's folder, with its output shown; within `within`
# it takes no longer than the time left.
probe() {
    (cd "$WINEPREFIX/drive_c/Lornette" && timeout "${within_left:-120}" wine lornette_probe.exe "$@") \
        >"$work/probe.out" 2>>"$work/probe.err" </dev/null
    cat "$work/probe.out"
}
# prefix_pids <file name>: the processes of this prefix's programs of that file name, one per
# line. Wine names a process after its command line, whose words may hold a path
# ("C:\Program Files\...\IDMan.exe /d ..."); a 32-bit program under qemu-user shows as the
# emulator's process, which runs Wine's loader on it ("qemu-i386 /usr/lib/wine/wine-preloader
# /usr/lib/wine/wine C:\...\lornette.exe"). Other Wine prefixes on the machine may run the same
# programs: a process of this prefix carries its WINEPREFIX, as Wine passes it on to every
# process a program starts.
prefix_pids() {
    local candidate
    for candidate in $(ps -eo pid=,args= | awk -v name="$1" '{
            for (i = 2; i <= NF; i++) { word = $i; sub(/.*\\/, "", word); if (word == name) { print $1; break } }
        }'); do
        grep -qzxF "WINEPREFIX=$WINEPREFIX" "/proc/$candidate/environ" 2>/dev/null &&
            echo "$candidate"
    done
}
# The program's process.
program_pid() { prefix_pids lornette.exe | head -n 1; }
# reset_peak: the program's peak resident size, in the process `pid` names, reset to what it
# holds now.
reset_peak() { echo 5 >"/proc/$pid/clear_refs"; }
exit_code_is() { [ -s "$work/$1.rc" ] && [ "$(cat "$work/$1.rc")" = "$2" ]; }
running() { [ ! -e "$work/$1.rc" ]; }

# end_program <run name>: "关闭" from the tray menu, and the process gone with code 0.
end_program() {
    click_tray 3
    must "$1: the tray menu pops up" within "$step_deadline" has menu_window
    choose_menu_item 2 2
    check "$1: \"关闭\" ends the process with exit code 0" \
        within "$step_deadline" exit_code_is "$1" 0
}
