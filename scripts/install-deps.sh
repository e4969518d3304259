#!/usr/bin/env bash
# Installs the Debian packages the project needs; skips what is already present.
#   scripts/install-deps.sh            everything the test command needs (scripts/test-all.sh)
#   scripts/install-deps.sh --console  only what the console needs (scripts/run.sh): the native
#                                      build of the program, without tests, Windows builds or Wine
set -euo pipefail

console_only=false
[ "${1:-}" = --console ] && console_only=true

# What the console needs: the native build of the program and its emulated desktop.
console_packages=(
  build-essential cmake ninja-build pkg-config
  # The compiler cache every preset builds through (scripts/ccache-launcher.sh).
  ccache
  libcurl4-openssl-dev libpcre2-dev libicu-dev libcpp-httplib-dev
  # Line editing and history for the desktop console at a terminal (BSD-licensed).
  libedit-dev
)
# What the tests, the Windows builds and Wine need on top of that.
test_packages=(
  clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
  g++-mingw-w64-x86-64 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  clang libclang-rt-14-dev llvm
  wine wine64 xvfb xdotool xclip x11-utils imagemagick fonts-wqy-zenhei locales
  # Wine's own fonts: without its symbol font Wine draws the caption buttons as letters.
  fonts-wine
  python3
  # A terminal for the console's test at a terminal: what a person sees, keys sent as typed.
  tmux
  # Wine's 32-bit part, which runs the shipped 32-bit build (on the kernel or qemu-user, below).
  wine32:i386 wine32-preloader:i386
  # The i386 X libraries that 32-bit Wine's X11 driver loads (wine32 only recommends them). Without
  # them its clipboard polls the X selection and announces one copied text again and again.
  libxfixes3:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxinerama1:i386
  libxrender1:i386 libxcomposite1:i386 libxxf86vm1:i386
)
packages=("${console_packages[@]}")
$console_only || packages+=("${test_packages[@]}")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# wine32 comes from the i386 architecture.
if ! $console_only && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "install-deps: adding the i386 architecture"
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
else
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
$console_only && exit 0

# Wine gives Windows programs the system code page 936 only under a Chinese locale. It is listed
# in /etc/locale.gen, so that an upgrade of the C library (adding i386 brings one) makes it again.
if ! grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
  echo "install-deps: listing the zh_CN.UTF-8 locale in /etc/locale.gen"
  echo 'zh_CN.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  echo "install-deps: generating the zh_CN.UTF-8 locale"
  "${sudo_cmd[@]}" locale-gen
fi

# What runs 32-bit x86 code here: the kernel itself where it can, else qemu-user from the
# backports, registered for every i386 ELF file (scripts/i386-runtime.sh says which and why). The
# registration lives until the machine restarts, so the choice is made on every run.
"$(dirname "$0")/i386-runtime.sh"

# PCRE2 for the Windows builds: Debian's source package of the installed libpcre2-dev, unpacked
# in the user's cache, where the MinGW builds compile it (scripts/pcre2-source.sh).
"$(dirname "$0")/pcre2-source.sh"
