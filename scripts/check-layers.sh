#!/usr/bin/env bash
# Fails when the CMake target graph does not run one way through the program's layers:
#   platform < text/http < main window < features < program < hosts, tools and tests.
# A target may link targets of its own layer or of layers below it, never above; and no links may
# run in a circle. Each link that runs upward and each circle is printed.
#
# Usage: scripts/check-layers.sh <configured build folder | graph.dot from cmake --graphviz>
set -uo pipefail

input=${1:?usage: scripts/check-layers.sh <build folder | graph.dot>}
if [ -d "$input" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # cmake writes one graph per target beside the whole one; only the whole one is read.
  if ! cmake --graphviz="$work/graph.dot" "$input" >"$work/cmake.log" 2>&1; then
    cat "$work/cmake.log"
    echo "check-layers: cmake could not write the target graph of $input"
    exit 2
  fi
  graph=$work/graph.dot
elif [ -f "$input" ]; then
  graph=$input
else
  echo "check-layers: no build folder or graph at $input"
  exit 2
fi

awk '
# The layer of one of the project'"'"'s targets; -1 for what lies outside the project (imported
# targets, system libraries), which links nothing of ours.
function rank(name, shape) {
  if (name ~ /^lornette_(platform|emu.*|script_regexp|http_request_object|com_automation|warnings|sanitizers|cp936_literals)$/) return 0
  if (name ~ /^lornette_(text|http)$/) return 1
  if (name == "lornette_main_window") return 2
  if (name ~ /^lornette_(tray|clipboard|link_patterns|resolver|download|automation)$/) return 3
  if (name ~ /^lornette_(app|program)$/) return 4
  if (name ~ /^lornette_/ || shape == "egg") return 5
  return -1
}
function layer(r) {
  return r == 0 ? "platform" : r == 1 ? "text/http" : r == 2 ? "main window" : \
         r == 3 ? "feature" : r == 4 ? "program" : "host/test"
}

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

/^ *"node[0-9]+" \[ label = / {
  match($0, /"node[0-9]+"/); id = substr($0, RSTART, RLENGTH)
  match($0, /label = "[^"]*"/); name = substr($0, RSTART + 9, RLENGTH - 10)
  match($0, /shape = [a-z]+/); shape = substr($0, RSTART + 8, RLENGTH - 8)
  label[id] = name
  ranks[name] = rank(name, shape)
  next
}
/^ *"node[0-9]+" -> "node[0-9]+"/ {
  match($0, /"node[0-9]+"/); from = substr($0, RSTART, RLENGTH)
  rest = substr($0, RSTART + RLENGTH)
  match(rest, /"node[0-9]+"/); to = substr(rest, RSTART, RLENGTH)
  edges[++edge_count] = from SUBSEP to
}
END {
  for (e = 1; e <= edge_count; e++) {
    split(edges[e], ends, SUBSEP)
    from = label[ends[1]]; to = label[ends[2]]
    if (ranks[from] < 0 || ranks[to] < 0 || seen[from, to]++) continue
    links++
    out[from, ++outdegree[from]] = to
    if (ranks[from] < ranks[to]) {
      printf "check-layers: upward link: %s (%s) -> %s (%s)\n", from, layer(ranks[from]), to, layer(ranks[to])
      failures++
    }
  }
  for (name in ranks) if (ranks[name] >= 0) { targets++; if (!state[name]) visit(name) }
  if (targets == 0) {
    print "check-layers: the graph names no target of the project"
    exit 1
  }
  if (failures) {
    printf "check-layers: FAILED: %d upward link(s) or circle(s)\n", failures
    exit 1
  }
  printf "check-layers: ok: %d targets, %d links, all down the layers and none in a circle\n", targets, links
}
' "$graph"
