#!/usr/bin/env bash
# The layer check (scripts/check-layers.sh) against target graphs written as cmake --graphviz
# writes them: the program's layers as they are must pass; a feature that links the program, a
# platform target that links the main window, and features that link each other in a circle must
# each fail, naming the link that breaks the order.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

targets=(lornette_platform lornette_emu lornette_text lornette_http lornette_main_window
         lornette_tray lornette_automation lornette_download lornette_resolver lornette_clipboard
         lornette_app lornette_app_on_desktop app_tests ICU::uc)
links=(
  "lornette_platform lornette_emu" "lornette_emu ICU::uc" "lornette_text lornette_platform"
  "lornette_http lornette_text" "lornette_main_window lornette_platform"
  "lornette_tray lornette_platform" "lornette_download lornette_main_window"
  "lornette_automation lornette_download" "lornette_resolver lornette_automation"
  "lornette_resolver lornette_http" "lornette_clipboard lornette_resolver"
  "lornette_clipboard lornette_main_window" "lornette_app lornette_clipboard"
  "lornette_app lornette_tray" "lornette_app_on_desktop lornette_app"
  "app_tests lornette_app_on_desktop")

node() {
  local i
  for i in "${!targets[@]}"; do
    [ "${targets[$i]}" = "$1" ] && echo "node$i" && return
  done
}

# graph <file> [extra link...]: the graph of the targets above with their links and the extras.
graph() {
  local file=$1 i link from to
  shift
  {
    echo 'digraph "Lornette" {'
    for i in "${!targets[@]}"; do
      local shape=octagon
      [ "${targets[$i]}" = app_tests ] && shape=egg
      [ "${targets[$i]}" = ICU::uc ] && shape=septagon
      echo "    \"node$i\" [ label = \"${targets[$i]}\", shape = $shape ];"
    done
    for link in "${links[@]}" "$@"; do
      read -r from to <<<"$link"
      echo "    \"$(node "$from")\" -> \"$(node "$to")\"  // $from -> $to"
    done
    echo '}'
  } >"$file"
}

# expect <case> <ok | text the failure must print> [extra link...]
expect() {
  local what=$1 wanted=$2 output status
  shift 2
  graph "$work/graph.dot" "$@"
  output=$("$check" "$work/graph.dot" 2>&1)
  status=$?
  if { [ "$wanted" = ok ] && [ "$status" -eq 0 ]; } ||
      { [ "$wanted" != ok ] && [ "$status" -ne 0 ] && grep -qF -- "$wanted" <<<"$output"; }; then
    echo "ok      $what"
  else
    echo "FAILED  $what (exit status $status, expected: $wanted)"
    sed 's/^/        | /' <<<"$output"
    failures=$((failures + 1))
  fi
}

expect "the layers as they are" ok
expect "a feature links the program" \
  "upward link: lornette_download (feature) -> lornette_app (program)" \
  "lornette_download lornette_app"
expect "the platform links the main window" \
  "upward link: lornette_emu (platform) -> lornette_main_window (main window)" \
  "lornette_emu lornette_main_window"
expect "features in a circle" \
  "closed by the link lornette_download -> lornette_resolver" \
  "lornette_download lornette_resolver"

[ "$failures" -eq 0 ] && echo "check-layers-test: all cases as expected" && exit 0
echo "check-layers-test: $failures case(s) not as expected"
exit 1
