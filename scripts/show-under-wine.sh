#!/usr/bin/env bash
# Runs a Windows build of the program under Wine on your own X display (DISPLAY), with the
# resolver stand-in (tests/blackbox/resolver_stand_in.py) on a loopback port as the Wine prefix's
# HTTP proxy, so that a sample share link copied in any program of that desktop fills the
# program's real window. The prefix is made afresh in <build folder>/show-under-wine/ (never
# ~/.wine), as the scenario makes its own (tests/blackbox/wine_desktop.sh); the download manager
# stand-in of the same build, when there, is installed and registered, so that "下载" goes the
# whole road. It runs until "关闭" in the tray menu ends the program, or Ctrl+C.
#
# Usage: scripts/show-under-wine.sh [build folder of the windows or windows64 preset]
#   (default build/windows, the shipped 32-bit build; build/windows64 runs without emulation)
set -uo pipefail

script_name=show-under-wine
source "$(dirname "$0")/../tests/blackbox/wine_desktop.sh"
build=$(cd "${1:-$source_dir/build/windows}" 2>/dev/null && pwd) || {
    echo "$script_name: no build folder ${1:-$source_dir/build/windows}; make it with: cmake --preset windows && cmake --build --preset windows"
    exit 1
}
exe=$build/src/app/lornette.exe
standin=$build/tools/download_manager_standin/download_manager_standin.exe
work=$build/show-under-wine
[ -f "$exe" ] || {
    echo "$script_name: no $exe; build it with: cmake --preset windows && cmake --build --preset windows"
    exit 1
}

if [ -z "${DISPLAY:-}" ]; then
    echo "$script_name: no X display (DISPLAY is not set), so there is no screen to show the program on."
    echo "  Screenshots of it under Wine: $source_dir/docs/screenshots/"
    echo "  and, after tests/blackbox/wine_scenario.sh <build folder>, <build folder>/scenario/screenshots/"
    echo "  (the scenario makes a virtual display of its own)."
    exit 1
fi

finish() {
    local pid
    [ -d "${WINEPREFIX:-}" ] && timeout 30 wineserver -k >/dev/null 2>&1
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    echo "$script_name: ended; Wine's and the resolver stand-in's logs are in $work"
}
trap finish EXIT
trap 'exit 1' INT TERM

echo "$script_name: making a Wine prefix in $work/prefix (a minute or two the first time)"
wine_work_prepare wine wineboot wineserver python3
wine_prefix_start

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
start_program lornette

cat <<TEXT

$script_name: lornette.exe runs on $DISPLAY, in Wine's tray (Wine shows its tray as a small
window of its own when the desktop has no notification area).
  1. Close the notice(s) titled "信息：" with OK (its first start in a fresh prefix).
  2. Copy one of these lines in any program of this desktop (or: printf %s LINK | xclip -selection clipboard):
       https://${domain:-pan.example.com}/s/1SampleFiles          three files
       链接: https://${domain:-pan.example.com}/s/1LockedFiles 提取码: ab12    one file, with its code
       https://${domain:-pan.example.com}/s/1AwkwardNames         names with a quotation mark, a backslash, a space
     The window comes up with the share's files; tick some and press "下载" to see them handed on
     (to the download manager stand-in, which saves them in the Wine user's Downloads folder).
  3. End it with "关闭" in the tray icon's right-click menu (or Ctrl+C here).
TEXT

# The program's exit code lands in lornette.rc when it ends.
until [ -s "$work/lornette.rc" ]; do
    sleep 1
done
echo "$script_name: the program ended with exit code $(cat "$work/lornette.rc")"
