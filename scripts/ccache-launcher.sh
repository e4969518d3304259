#!/bin/sh
# The compiler launcher of every preset (CMakePresets.json): runs the compiler through ccache, with
# one cache for every clone of the project on the machine, in the user's cache folder
# (~/.cache/lornette/ccache), bounded in size (LORNETTE_CCACHE_SIZE, default 4G: every preset's
# objects twice over). Paths below the clone are hashed relative to it and the build folder is not
# hashed, so that a clone at another path finds what an earlier one compiled. Without ccache the
# compiler runs alone.
#
#   scripts/ccache-launcher.sh <compiler> <arguments...>
#   scripts/ccache-launcher.sh --ccache <ccache arguments...>   ccache itself on that cache (-s, -z)
if [ -z "${CCACHE_DIR:-}" ]; then
  CCACHE_DIR=${XDG_CACHE_HOME:-$HOME/.cache}/lornette/ccache
fi
CCACHE_MAXSIZE=${LORNETTE_CCACHE_SIZE:-4G}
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
