#!/bin/sh
# The compiler launcher of every preset (CMakePresets.json): runs the compiler through ccache, with
# one cache for every clone of the project on the machine, in the user's cache folder
# (~/.cache/lornette/ccache; LORNETTE_CCACHE_DIR moves it), bounded in size (LORNETTE_CCACHE_SIZE,
# default 1G; the test command's builds of one commit take about 55 MB). Paths below the clone are
# hashed relative to it and the build folder is not hashed, so that a clone at another path finds
# what an earlier one compiled. Without ccache the compiler runs alone.
#
#   scripts/ccache-launcher.sh <compiler> <arguments...>
#   scripts/ccache-launcher.sh --ccache <ccache arguments...>   ccache itself on that cache (-s, -z)
CCACHE_DIR=${LORNETTE_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/lornette/ccache}
CCACHE_MAXSIZE=${LORNETTE_CCACHE_SIZE:-1G}
CCACHE_BASEDIR=$(cd "$(dirname "$0")/.." && pwd)
CCACHE_NOHASHDIR=1
export CCACHE_DIR CCACHE_MAXSIZE CCACHE_BASEDIR CCACHE_NOHASHDIR
if [ "${1:-}" = --ccache ]; then
  shift
  exec ccache "$@"
fi
if command -v ccache >/dev/null 2>&1; then
  exec ccache "$@"
fi
exec "$@"
