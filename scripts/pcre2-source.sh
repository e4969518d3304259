#!/usr/bin/env bash
# PCRE2's sources for the Windows builds, which need a static PCRE2 built by the MinGW compilers
# and get it from Debian's own source package: the same version as the installed libpcre2-dev,
# fetched by `apt-get source`, which checks the archive's signature and the package's checksums.
#
#   scripts/pcre2-source.sh --where   prints the folder the sources are unpacked in (fetches nothing)
#   scripts/pcre2-source.sh           fetches and unpacks them there unless they already are
#
# The folder lies in the user's cache, outside every work tree, and is named by the version, so
# that every clone on the machine shares one copy. When the machine's own apt configuration has no
# source entry for pcre2, a private one is made beside the sources: a deb-src line for the archive
# and suite that the installed libpcre2-dev came from, with its own index files, so that neither
# the machine's apt configuration nor its package lists change.
set -euo pipefail

version=$(dpkg-query -W -f='${Version}' libpcre2-dev 2>/dev/null || true)
if [ -z "$version" ]; then
  echo "pcre2-source: libpcre2-dev is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/lornette/pcre2
sources=$cache/$version

if [ "${1:-}" = --where ]; then
  echo "$sources"
  exit 0
fi

if [ -f "$sources/CMakeLists.txt" ] && [ -f "$sources/.lornette-unpacked" ]; then
  echo "pcre2-source: PCRE2 $version already in $sources"
  exit 0
fi

# Every version of libpcre2-dev that the machine's archives list with its archive line, from
# `apt-cache policy`, as "version uri suite/component":
#   *** 10.42-1+deb12u2 500
#          500 http://deb.debian.org/debian-security bookworm-security/main amd64 Packages
# The installed version comes first; after it the others of the same upstream version, newest
# first. An archive may list a version whose source files it no longer serves (a security update
# superseded in its pool); then Debian's other build of the same upstream release is taken.
candidates=$(apt-cache policy libpcre2-dev | awk '
  /^ +(\*\*\* )?[^ ]+ [0-9]+$/ { listed = ($1 == "***") ? $2 : $1; next }
  listed != "" && $2 ~ /^https?:/ { print listed, $2, $3 }' |
  awk -v installed="$version" -v upstream="${version%-*}" '
  $1 == installed { print; next }
  index($1, upstream "-") == 1 { later[++count] = $0 }
  END { for (i = 1; i <= count; ++i) print later[i] }')
if [ -z "$candidates" ]; then
  echo "pcre2-source: no archive lists libpcre2-dev $version (run apt-get update)" >&2
  exit 1
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT

apt_options=()
if ! apt-cache showsrc pcre2 2>/dev/null | grep -q '^Package: pcre2'; then
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  signed_by=
  [ -f "$keyring" ] && signed_by="[signed-by=$keyring] "
  mkdir -p "$work/apt/lists/partial" "$work/apt/parts"
  while read -r _ uri suite_component; do
    echo "deb-src $signed_by$uri ${suite_component%%/*} ${suite_component#*/}"
  done <<<"$candidates" | sort -u >"$work/apt/sources.list"
  echo "pcre2-source: private source entries:"
  sed 's/^/  /' "$work/apt/sources.list"
  apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  )
  # Index files in a folder of this user's: apt's unprivileged download user cannot write there.
  [ "$(id -u)" -ne 0 ] || apt_options+=(-o "APT::Sandbox::User=root")
  apt-get -q "${apt_options[@]}" update
fi

unpacked=
while read -r candidate; do
  echo "pcre2-source: fetching pcre2 $candidate"
  rm -rf "$work/download" && mkdir -p "$work/download"
  if (cd "$work/download" && apt-get -q "${apt_options[@]}" source "pcre2=$candidate"); then
    unpacked=$(find "$work/download" -mindepth 1 -maxdepth 1 -type d -name 'pcre2-*' | head -n 1)
    [ -n "$unpacked" ] && [ -f "$unpacked/CMakeLists.txt" ] && break
  fi
  unpacked=
  echo "pcre2-source: pcre2 $candidate could not be fetched"
done <<<"$(cut -d' ' -f1 <<<"$candidates" | awk '!seen[$0]++')"
if [ -z "$unpacked" ]; then
  echo "pcre2-source: no source package of pcre2 ${version%-*} could be fetched" >&2
  exit 1
fi
echo "$candidate" >"$unpacked/.lornette-unpacked"
rm -rf "$sources"
mv "$unpacked" "$sources"
echo "pcre2-source: pcre2 $candidate (for the installed libpcre2-dev $version) unpacked in $sources"
