#!/usr/bin/env bash
# wine-prefixes.sh <kind...>: makes the pristine Wine prefix of each kind (win32, win64) that the
# Wine stages copy (wine_fresh_prefix in scripts/wine-kind.sh), where it is not made yet. The test
# command runs it beside its first builds; a Wine stage run alone makes its kind's itself.
set -uo pipefail
source "$(dirname "$0")/wine-kind.sh"
unset LC_ALL
export LC_MESSAGES=C LANGUAGE=en

status=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for kind in "$@"; do
  export WINEARCH=$kind
  unset WINELOADERNOEXEC
  [ "$kind" = win32 ] && i386_runs_on_qemu_10_or_later && export WINELOADERNOEXEC=1
  started=$SECONDS
  # A copy into the scratch folder makes the pristine prefix first and shows that it copies.
  if wine_fresh_prefix "$scratch/$kind" "$scratch/home"; then
    echo "wine-prefixes: $kind ready ($((SECONDS - started)) s)"
  else
    echo "wine-prefixes: FAILED to make the $kind prefix; see build/wine-prefixes/$kind.log"
    status=1
  fi
  rm -rf "${scratch:?}/$kind"
done
exit $status
