#!/usr/bin/env bash
# The layer check (scripts/check-layers.sh) against target graphs written as cmake --graphviz
# writes them, layers written as the build writes them, and a small tree of sources: the layers as
# they are must pass; a feature that links the program, a platform target that links the main
# window, features that link each other in a circle, a platform file that includes a main window
# header and a main window file that includes a program header (in this tree the main window's
# folder lies inside the program's: the nearest placed folder decides) must each fail, naming the
# link or the include that breaks the order. So must a platform backend or a tool that includes a
# header inside one of the emulated desktop's rooms (its API and its top headers they may include,
# the desktop host and tests anything of it), and a function of the desktop's API that the file
# its header names does not define.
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

# The layers, lowest first, their folders and their targets; the targets not listed lie outside
# the project.
layers() {
  local rank=0 layer
  for layer in platform "text/http" "main window" feature program "hosts, stand-ins and tests"; do
    printf 'layer\t%s\t%s\n' "$((rank++))" "$layer"
  done
  printf 'folder\t%s\t%s\n' "$work/src/platform" platform "$work/src/text" "text/http" \
    "$work/src/app/main_window" "main window" "$work/src/download" feature "$work/src/app" program
  printf 'target\t%s\t%s\n' lornette_platform platform lornette_emu platform \
    lornette_text "text/http" lornette_http "text/http" lornette_main_window "main window" \
    lornette_tray feature lornette_automation feature lornette_download feature \
    lornette_resolver feature lornette_clipboard feature lornette_app program \
    lornette_app_on_desktop "hosts, stand-ins and tests" app_tests "hosts, stand-ins and tests"
}
layers >"$work/layers.tsv"

# source_file <path under src> [included...]: a file of the tree that includes the others given.
source_file() {
  local file=$work/src/$1 included
  shift
  mkdir -p "$(dirname "$file")"
  for included in "$@"; do echo "#include \"$included\""; done >"$file"
}
# Includes down the layers, one beside its file, and one of a header that is not the project's.
source_file platform/win32.h
source_file text/code_page.cpp text/code_page.h platform/win32.h
source_file text/code_page.h
source_file app/main_window/main_window.cpp main_window.h text/code_page.h
source_file app/main_window/main_window.h platform/win32.h
source_file download/launcher.cpp app/main_window/main_window.h gtest/gtest.h
source_file app/program.h download/launcher.h
source_file download/launcher.h

# project_file <path under the project> [included...]: the same for a file outside src/.
project_file() {
  local file=$work/$1 included
  shift
  mkdir -p "$(dirname "$file")"
  for included in "$@"; do echo "#include \"$included\""; done >"$file"
}
# The emulated desktop: an API header that names the file of the room defining its function, that
# room's inner header, and a top header; the platform's backend includes the API and the top
# header, the desktop host and a test the room's header, a tool the top header.
source_file platform/emu/api/user.h
printf '%s\n' '// In windows/windows.cpp' 'BOOL IsWindow(HWND window);' >>"$work/src/platform/emu/api/user.h"
source_file platform/emu/windows/windows.h
source_file platform/emu/windows/windows.cpp platform/emu/windows/windows.h
echo 'BOOL IsWindow(HWND window) { return FALSE; }' >>"$work/src/platform/emu/windows/windows.cpp"
source_file platform/emu/name_resolution.h
source_file platform/http/transfer.cpp platform/emu/api/user.h platform/emu/name_resolution.h
source_file desktop_host/setup.cpp platform/emu/windows/windows.h
project_file tests/platform/emu/windows_test.cpp platform/emu/windows/windows.h
project_file tools/standin.cpp platform/emu/name_resolution.h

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
  output=$("$check" "$work/graph.dot" "$work/layers.tsv" 2>&1)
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

cp "$work/src/platform/win32.h" "$work/win32.h"
echo '#include "app/main_window/main_window.h"' >>"$work/src/platform/win32.h"
expect "a platform file includes a main window header" \
  "upward include: platform/win32.h:1 (platform) includes app/main_window/main_window.h (main window)"
cp "$work/win32.h" "$work/src/platform/win32.h"

echo '#include "app/program.h"' >>"$work/src/app/main_window/main_window.h"
expect "a main window file includes a program header" \
  "upward include: app/main_window/main_window.h:2 (main window) includes app/program.h (program)"

cp "$work/src/platform/http/transfer.cpp" "$work/transfer.cpp"
echo '#include "platform/emu/windows/windows.h"' >>"$work/src/platform/http/transfer.cpp"
expect "a platform backend includes a header inside the emulated desktop" \
  "inner include of the emulated desktop: src/platform/http/transfer.cpp:3 includes platform/emu/windows/windows.h"
cp "$work/transfer.cpp" "$work/src/platform/http/transfer.cpp"

echo '  #  include "platform/emu/windows/windows.h"' >>"$work/tools/standin.cpp"
expect "a tool includes a header inside the emulated desktop" \
  "inner include of the emulated desktop: tools/standin.cpp:2 includes platform/emu/windows/windows.h"
project_file tools/standin.cpp platform/emu/name_resolution.h

echo 'BOOL DestroyWindow(HWND window);' >>"$work/src/platform/emu/api/user.h"
expect "an API function not defined where its header says" \
  "api/user.h:3 names windows/windows.cpp for DestroyWindow, which it does not define"

[ "$failures" -eq 0 ] && echo "check-layers-test: all cases as expected" && exit 0
echo "check-layers-test: $failures case(s) not as expected"
exit 1
