#!/usr/bin/env bash
# Fails when the build or the sources do not run one way down the project's layers, which
# cmake/layers.cmake names once, lowest first, and the build writes to <build>/layers.tsv with the
# folder and the targets in each. A target may link targets of its own layer or of layers below
# it, never above, and no links may run in a circle; a file of a placed folder may include files
# of its own layer or below. Each link or include that runs upward and each circle is printed.
#
# Within the platform layer, only the emulated desktop itself (src/platform/emu/), the desktop
# host (src/desktop_host/) and tests include the emulated desktop's inner headers, those in its
# rooms: the others may include its API (platform/emu/api/, which platform/win32.h pulls in) and
# the headers at its top (control.h and the seams for the platform's own backends). Each other
# include is printed. Then scripts/check-emu-api-map.sh checks that each function of that API is
# defined in the file its header names.
#
# Usage: scripts/check-layers.sh <configured build folder>
#        scripts/check-layers.sh <graph.dot from cmake --graphviz> <layers.tsv>
set -uo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -eq 1 ] && [ -d "$1" ]; then
  layers=$1/layers.tsv
  graph=$work/graph.dot
  # cmake writes one graph per target beside the whole one; only the whole one is read.
  if ! cmake --graphviz="$graph" "$1" >"$work/cmake.log" 2>&1; then
    cat "$work/cmake.log"
    echo "check-layers: cmake could not write the target graph of $1"
    exit 2
  fi
elif [ $# -eq 2 ]; then
  graph=$1
  layers=$2
else
  echo "usage: scripts/check-layers.sh <build folder> | <graph.dot> <layers.tsv>"
  exit 2
fi
for file in "$graph" "$layers"; do
  [ -f "$file" ] || { echo "check-layers: no $file"; exit 2; }
done

# Every file of the placed folders ("file<TAB>path") and each of its quoted includes
# ("include<TAB>path<TAB>line<TAB>included").
sources=$work/sources.tsv
awk -F'\t' '$1 == "folder" { print $2 }' "$layers" | while IFS= read -r folder; do
  [ -d "$folder" ] && find "$folder" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \)
done | sort -u | while IFS= read -r file; do
  printf 'file\t%s\n' "$file"
  grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed -n 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1\t\2/p' |
    while IFS=$'\t' read -r line included; do
      printf 'include\t%s\t%s\t%s\n' "$file" "$line" "$included"
    done
done >"$sources"

awk -F'\t' '
function parent(path) { sub(/\/[^\/]*$/, "", path); return path }
# The layer rank of a file: that of the nearest placed folder that holds it; -1 for none.
function file_rank(path,    folder, best, best_length) {
  best = -1; best_length = 0
  for (folder in folder_rank) {
    if (index(path, folder "/") == 1 && length(folder) > best_length) {
      best = folder_rank[folder]; best_length = length(folder)
    }
  }
  return best
}
function shown(path) { return index(path, root "/") == 1 ? substr(path, length(root) + 2) : path }

# Depth-first search; a link back to a target on the current path closes a circle.
function visit(node,    i, next_node, k, cycle) {
  state[node] = 1
  path[++depth] = node
  for (i = 1; i <= outdegree[node]; i++) {
    next_node = out[node, i]
    if (state[next_node] == 1) {
      for (k = depth; k >= 1 && path[k] != next_node; k--) {}
      cycle = ""
      for (; k <= depth; k++) cycle = cycle path[k] " -> "
      printf "check-layers: circle: %s%s (closed by the link %s -> %s)\n", cycle, next_node, node, next_node
      failures++
    } else if (state[next_node] == 0) {
      visit(next_node)
    }
  }
  depth--
  state[node] = 2
}

FILENAME == ARGV[1] && $1 == "layer" { layer_rank[$3] = $2; layer_name[$2] = $3; next }
FILENAME == ARGV[1] && $1 == "folder" {
  folder_rank[$2] = layer_rank[$3]
  if (root == "" || length(parent($2)) < length(root)) root = parent($2)
  next
}
FILENAME == ARGV[1] && $1 == "target" { ranks[$2] = layer_rank[$3]; next }

FILENAME == ARGV[2] && $1 == "file" { present[$2] = 1; next }
FILENAME == ARGV[2] && $1 == "include" { includes[++include_count] = $2 SUBSEP $3 SUBSEP $4; next }

# The graph: its nodes with their labels, then its links.
FILENAME == ARGV[3] && /^ *"node[0-9]+" \[ label = / {
  match($0, /"node[0-9]+"/); id = substr($0, RSTART, RLENGTH)
  match($0, /label = "[^"]*"/); label[id] = substr($0, RSTART + 9, RLENGTH - 10)
  next
}
FILENAME == ARGV[3] && /^ *"node[0-9]+" -> "node[0-9]+"/ {
  match($0, /"node[0-9]+"/); from = substr($0, RSTART, RLENGTH)
  rest = substr($0, RSTART + RLENGTH)
  match(rest, /"node[0-9]+"/); to = substr(rest, RSTART, RLENGTH)
  edges[++edge_count] = from SUBSEP to
}

END {
  # Only the project'"'"'s targets count: what lies outside it (imported targets, system libraries)
  # links nothing of ours.
  for (e = 1; e <= edge_count; e++) {
    split(edges[e], ends, SUBSEP)
    from = label[ends[1]]; to = label[ends[2]]
    if (!(from in ranks) || !(to in ranks) || seen[from, to]++) continue
    links++
    out[from, ++outdegree[from]] = to
    if (ranks[from] < ranks[to]) {
      printf "check-layers: upward link: %s (%s) -> %s (%s)\n", from, layer_name[ranks[from]], to, layer_name[ranks[to]]
      failures++
    }
  }
  for (name in ranks) { targets++; if (!state[name]) visit(name) }

  # An include names a file beside the including one or below the folder above the placed ones
  # (the include folder every target of the program has); one found nowhere else is not ours.
  for (i = 1; i <= include_count; i++) {
    split(includes[i], parts, SUBSEP)
    file = parts[1]; included = parts[3]
    target_file = parent(file) "/" included
    if (!(target_file in present)) target_file = root "/" included
    if (!(target_file in present)) continue
    checked++
    from_rank = file_rank(file); to_rank = file_rank(target_file)
    if (from_rank < to_rank) {
      printf "check-layers: upward include: %s:%s (%s) includes %s (%s)\n", shown(file), parts[2], layer_name[from_rank], included, layer_name[to_rank]
      failures++
    }
  }

  if (targets == 0) {
    print "check-layers: the layers name no target of the project"
    exit 1
  }
  if (failures) {
    printf "check-layers: FAILED: %d upward link(s), include(s) or circle(s)\n", failures
    exit 1
  }
  printf "check-layers: ok: %d targets, %d links and %d includes, all down the layers and no link in a circle\n", targets, links, checked
}
' "$layers" "$sources" "$graph"
status=$?

# The folder that holds the placed ones (src/), and the project around it.
src=$(awk -F'\t' '$1 == "folder" { sub(/\/[^\/]*$/, "", $2); if (root == "" || length($2) < length(root)) root = $2 }
  END { print root }' "$layers")
project=$(dirname "$src")
emu=$src/platform/emu
if [ -d "$emu" ]; then
  # Every source of the project but the build's, and those that may reach inside the desktop.
  inner=$(find "$project" \( -path "$project/build" -o -name .git \) -prune -o -type f \
      \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print |
    grep -v -e "^$emu/" -e "^$src/desktop_host/" -e "^$project/tests/" |
    sort | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/emu/[^"/]+/' |
    grep -v '"platform/emu/api/')
  if [ -n "$inner" ]; then
    while IFS= read -r found; do
      file=${found%%:*}
      rest=${found#*:}
      included=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"${rest#*:}")
      echo "check-layers: inner include of the emulated desktop: ${file#"$project"/}:${rest%%:*} includes $included (only the emulated desktop, the desktop host and tests may)"
    done <<<"$inner"
    echo "check-layers: FAILED: $(wc -l <<<"$inner") include(s) of the emulated desktop's inner headers"
    status=1
  else
    echo "check-layers: ok: outside the emulated desktop, the desktop host and tests, only its API and its top headers are included"
  fi
  "$(dirname "$0")/check-emu-api-map.sh" "$emu" || status=1
fi
exit "$status"
