#!/usr/bin/env bash
# Runs a Windows build of the program under Wine on your own X display (DISPLAY), with the
# resolver stand-in (standins/resolver/resolver_standin.py) on a loopback port as the Wine
# prefix's HTTP proxy, so that a sample share link copied in any program of that desktop fills the
# program's real window. The prefix is made afresh in <build folder>/show-under-wine/ (never
# ~/.wine), as the scenario makes its own (tests/blackbox/wine_desktop.sh); the download manager
# stand-in of the same build, when there, is installed and registered, so that "下载" goes the
# whole road. It runs until "关闭" in the tray menu ends the program, or Ctrl+C. A build that is
# missing is made first (with what scripts/install-deps.sh installs), which it says.
#
# Usage: scripts/show-under-wine.sh [build folder of the windows or windows64 preset]
#   (default build/windows, the shipped 32-bit build; build/windows64 where 32-bit x86 programs
#   run through a qemu-user older than 10, as LORNETTE_QEMU_FROM_BACKPORTS=0 installs it)
set -uo pipefail

script_name=show-under-wine
source "$(dirname "$0")/../tests/blackbox/wine_desktop.sh"

# Where binfmt_misc hands 32-bit x86 programs to qemu-user before 10, Wine's 32-bit part runs on
# an emulation that is not sound for Wine (docs/decisions/wine.md, "qemu-user 7.2 is not sound
# for Wine"): its processes die at random.
i386_on_old_qemu() {
    i386_runs_on_qemu && ! i386_runs_on_qemu_10_or_later
}
if [ $# -ge 1 ]; then
    chosen=$1
elif i386_on_old_qemu; then
    chosen=$source_dir/build/windows64
    echo "$script_name: 32-bit x86 programs run through qemu-user 7.2 here (the kernel runs no 32-bit"
    echo "  code), under which Wine's 32-bit part crashes at random; showing the 64-bit build of"
    echo "  the same sources, $chosen. Pass build/windows to try the shipped 32-bit one anyway."
else
    chosen=$source_dir/build/windows
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "$script_name: no X display (DISPLAY is not set), so there is no screen to show the program on."
    echo "  Screenshots of it under Wine: $source_dir/docs/screenshots/"
    echo "  and, after tests/blackbox/wine_scenario.sh <build folder>, <build folder>/scenario/screenshots/"
    echo "  (the scenario makes a virtual display of its own)."
    exit 1
fi

preset=$( [ "$(basename "$chosen")" = windows64 ] && echo windows64 || echo windows)
# build_missing: the Windows build of the preset, with what installing it needs, its output in a
# log that is shown only when it fails.
build_missing() {
    local log=$source_dir/build/logs/show-under-wine-build.log started=$SECONDS
    mkdir -p "$source_dir/build/logs"
    echo "$script_name: $chosen holds no program yet: installing what is missing and building it"
    echo "  (cmake --preset $preset && cmake --build --preset $preset; about 45 s on two cores,"
    echo "  with the Debian packages to fetch the first time; output in $log)"
    if ! (cd "$source_dir" && scripts/install-deps.sh && cmake --preset "$preset" &&
        cmake --build --preset "$preset") >"$log" 2>&1; then
        cat "$log"
        echo "$script_name: the build failed; its output is above and in $log"
        exit 1
    fi
    echo "$script_name: built in $((SECONDS - started)) s"
}
if [ ! -f "$chosen/src/app/lornette.exe" ] ||
    [ ! -f "$chosen/standins/download_manager/download_manager_standin.exe" ]; then
    case $(basename "$chosen") in
        windows | windows64)
            build_missing
            [ -f "$chosen/src/app/lornette.exe" ] || {
                echo "$script_name: the $preset preset builds in $source_dir/build/$preset, not in $chosen"
                exit 1
            }
            ;;
        *)
            echo "$script_name: no program in $chosen; a build folder of the windows or windows64 preset is shown"
            exit 1
            ;;
    esac
fi
build=$(cd "$chosen" && pwd)
exe=$build/src/app/lornette.exe
standin=$build/standins/download_manager/download_manager_standin.exe
work=$build/show-under-wine

finish() {
    [ -d "${WINEPREFIX:-}" ] && timeout 30 wineserver -k >/dev/null 2>&1
    end_jobs "${pids[@]}"
    wait 2>/dev/null
    if [ -n "${downloads:-}" ] && [ -d "$downloads" ]; then
        echo "$script_name: the files saved by the download manager stand-in, in $downloads:"
        # The folder is a link to the Downloads folder in the prefix's home, as Wine makes it.
        ls -l "$downloads/" | sed 's/^/  /'
    fi
    echo "$script_name: ended; Wine's and the resolver stand-in's logs are in $work"
}

# Lines of Wine's and the emulation's logs that tell of a crash, shown as they come.
crash_pattern='qemu: |Unhandled|uncaught|page fault|illegal instruction|wine: |err:|Segmentation|stack smashing'
watch_crashes() {
    local log
    for log in "$@"; do
        touch "$log"
    done
    # $! is tail's own id, which the end kills; the filter then sees the end of its input.
    tail -q -n 0 -F "$@" 2>/dev/null > >(grep --line-buffered -E "$crash_pattern" |
        sed -u "s/^/$script_name: CRASH? /") &
    pids+=($!)
}
trap finish EXIT
trap 'exit 1' INT TERM

echo "$script_name: making a Wine prefix in $work/prefix (a minute or two the first time)"
wine_work_prepare wine wineboot wineserver python3
wine_prefix_start
# Without a window manager Wine draws no caption the program's timer could click: as in the
# scenario, Wine is told to draw the windows' own frames.
decorate lornette.exe
decorate IDMan.exe

domain=$(sed -n 's/^LORNETTE_SHARE_DOMAIN:STRING=//p' "$build/CMakeCache.txt")
if [ -f "$standin" ]; then
    mkdir -p "$WINEPREFIX/drive_c/Program Files/Internet Download Manager"
    cp "$standin" "$WINEPREFIX/drive_c/Program Files/Internet Download Manager/IDMan.exe"
    must "the download manager stand-in registered" wine_reg add \
        'HKLM\SOFTWARE\Classes\WOW6432Node\CLSID\{AC746233-E9D3-49CD-862F-068F7B7CCCA4}\LocalServer32' \
        /ve /d 'C:\Program Files\Internet Download Manager\IDMan.exe' /f
fi
mkdir -p "$WINEPREFIX/drive_c/Lornette"
cp "$exe" "$WINEPREFIX/drive_c/Lornette/lornette.exe"
watch_crashes "$work/lornette.log" "$work/wineboot.log"
start_program lornette

cat <<TEXT

$script_name: lornette.exe runs on $DISPLAY, in Wine's tray (Wine shows its tray as a small
window of its own when the desktop has no notification area).
  1. Close the notice(s) titled "信息：" [Information:] with OK (its first start in a fresh prefix).
  2. Copy one of these lines in any program of this desktop (or: printf %s LINK | xclip -selection clipboard):
       https://${domain:-pan.example.com}/s/1SampleFiles          three files
       链接: https://${domain:-pan.example.com}/s/1LockedFiles 提取码: ab12    one file; 提取码 [extraction code]
       https://${domain:-pan.example.com}/s/1AwkwardNames         names with a quotation mark, a backslash, a space
     The window comes up with the share's files; tick some and press "下载" [Download] to hand them
     to the download manager stand-in, whose dialogs the program's timer clicks away.
  3. The saved files land in $downloads
     (this prefix's user's Downloads folder); they are listed here at the end.
  4. End it with "关闭" [Close] in the tray icon's right-click menu (or Ctrl+C here).
Crashes of the program, of Wine or of the emulation are shown here as they come ("CRASH?").
TEXT

# The program's exit code lands in lornette.rc when it ends.
until [ -s "$work/lornette.rc" ]; do
    sleep 1
done
echo "$script_name: the program ended with exit code $(cat "$work/lornette.rc")"
