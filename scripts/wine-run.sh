#!/usr/bin/env bash
# wine-run.sh <windows-program> [arguments...]
# Runs a Windows program under Wine in the Wine tests' own prefix and home folder, creating the
# prefix on first use, with the system code page 936 of the program's target systems: a 64-bit
# program in build/wine-tests, a 32-bit one in build/wine-tests32 (Wine's 32-bit part, which runs
# through qemu-user here). Wine's output goes to files first and is shown when the program has
# ended: services that Wine starts keep inherited pipes open long after the program is gone.
set -uo pipefail

source "$(dirname "$0")/wine-kind.sh"
wine_kind_for "$1"
if [ "$WINEARCH" = win32 ]; then
    default_root=build/wine-tests32
else
    default_root=build/wine-tests
fi
root=${LORNETTE_WINE_ROOT:-$(cd "$(dirname "$0")/.." && pwd)/$default_root}
export WINEPREFIX=$root/wineprefix
export HOME=$root/home
export WINEDEBUG=-all
# No Mono or Gecko to install, and no debugger for a crashed process (under qemu-user it may hang);
# the caller's own overrides come on top (vbscript=d: a Windows without VBScript).
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
unset LC_ALL
export LC_MESSAGES=C LANGUAGE=en
mkdir -p "$HOME" "$root/logs"

# A new prefix is a copy of its kind's pristine one (wine_fresh_prefix, a second or two once that
# is made); concurrent callers wait for the first to set it up.
exec 9>"$root/prefix.lock"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-run: creating the Wine prefix $WINEPREFIX" >&2
  rm -rf "$WINEPREFIX"
  wine_fresh_prefix "$WINEPREFIX" "$HOME" >"$root/logs/wineboot.log" 2>&1 </dev/null
  # No X server: windows live on Wine's display driver without a screen.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
    >>"$root/logs/wineboot.log" 2>&1 </dev/null
  # Under qemu-user some of Wine's own components may crash; no dialog is to wait for that.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >>"$root/logs/wineboot.log" 2>&1 </dev/null
  wineserver -w
fi
flock -u 9

output=$(mktemp "$root/logs/run.XXXXXX")
# A run that is stopped (a CTest time-out) takes its Windows process with it.
wine "$@" >"$output.out" 2>"$output.err" </dev/null &
program=$!
trap 'kill "$program" 2>/dev/null' TERM INT HUP
wait "$program"
status=$?
cat "$output.out"
cat "$output.err" >&2
rm -f "$output" "$output.out" "$output.err"
exit "$status"
