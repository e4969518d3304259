#!/usr/bin/env bash
# Fails when a tracked C++ file is not formatted as .clang-format asks; lists the files.
# `scripts/check-format.sh --fix` formats them in place instead. Also fails on a relative link of
# a tracked Markdown file that does not resolve (scripts/check-doc-links.py).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi

# The docs' links first; their failure is reported with the formatting's.
links=0
scripts/check-doc-links.py || links=1

# Both processors, a batch of files a process; each unformatted file is named in what
# clang-format reports, as "<file>:<line>:<column>: error: ...".
status=0
report=$(printf '%s\0' "${sources[@]}" |
  xargs -0 -n 25 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 >/dev/null) || status=$?
mapfile -t unformatted < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: error: .*/\1/p' <<<"$report" | sort -u)

if [ ${#unformatted[@]} -ne 0 ]; then
  echo "check-format: not formatted (run scripts/check-format.sh --fix):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "check-format: clang-format failed:"
  echo "$report"
  exit 1
fi
echo "check-format: ${#sources[@]} files formatted"
exit "$links"
