#!/usr/bin/env bash
# Fails when a function of the emulated desktop's Windows API (the headers in <emu>/api/) is not
# defined in the file its header names for it. Each group of declarations in those headers stands
# under a comment "// In <room>/<file>.cpp", and that file of the emulated desktop defines each
# function of the group. Each function declared under no such comment, or not defined where its
# comment says, is printed.
#
# Usage: scripts/check-emu-api-map.sh [<folder of the emulated desktop>]   (default src/platform/emu)
set -uo pipefail
emu=${1:-$(cd "$(dirname "$0")/.." && pwd)/src/platform/emu}
[ -d "$emu/api" ] || { echo "check-emu-api-map: no $emu/api"; exit 2; }

# "<header><TAB><line><TAB><room's file, - for none><TAB><function>" for each function a header
# declares: a line that starts with a return type and the function's name before its parameters.
declarations() {
  awk '
    FNR == 1 { room = "-" }
    /^\/\/ In [a-z_]+\/[a-z0-9_]+\.cpp/ { room = $3; sub(/[:.]$/, "", room); next }
    /^(using|typedef|struct|return|inline|#)/ { next }
    /^(\[\[[a-z_]+\]\] )?[A-Za-z_][A-Za-z0-9_:]*\*? \*?[A-Za-z_][A-Za-z0-9_]*\(/ {
      name = $0
      sub(/\(.*/, "", name); sub(/.*[ *]/, "", name)
      printf "%s\t%s\t%s\t%s\n", FILENAME, FNR, room, name
    }
  ' "$emu"/api/*.h
}

failures=0
count=0
while IFS=$'\t' read -r header line room name; do
  count=$((count + 1))
  where="${header#"$emu"/}:$line"
  if [ "$room" = - ]; then
    echo "check-emu-api-map: $where declares $name under no \"// In <room>/<file>.cpp\""
    failures=$((failures + 1))
  elif ! [ -f "$emu/$room" ]; then
    echo "check-emu-api-map: $where names $room for $name, which is no file of the desktop"
    failures=$((failures + 1))
  elif ! grep -E "^[^[:space:]/#].*[[:space:]*]$name\(" "$emu/$room" | grep -qv ';[[:space:]]*$'; then
    echo "check-emu-api-map: $where names $room for $name, which it does not define"
    failures=$((failures + 1))
  fi
done < <(declarations)

if [ "$count" -eq 0 ]; then
  echo "check-emu-api-map: the headers in $emu/api declare no function"
  exit 1
fi
if [ "$failures" -ne 0 ]; then
  echo "check-emu-api-map: FAILED: $failures of $count functions not where their header says"
  exit 1
fi
echo "check-emu-api-map: ok: each of $count functions defined in the file its header names"
