#!/usr/bin/env bash
# Installs every Debian package the project needs; skips what is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcurl4-openssl-dev libpcre2-dev libicu-dev libcpp-httplib-dev
  # Line editing and history for the desktop console at a terminal (BSD-licensed).
  libedit-dev
  g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
  g++-mingw-w64-x86-64 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  clang libclang-rt-14-dev llvm
  wine wine64 xvfb xdotool xclip x11-utils imagemagick fonts-wqy-zenhei locales
  python3
  # Wine's 32-bit part, which runs the shipped 32-bit build through qemu-user (see below).
  qemu-user wine32:i386 wine32-preloader:i386
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# wine32 comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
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

# The kernel of these machines runs no 32-bit code; qemu-user runs Wine's 32-bit part instead,
# once the kernel hands it every 32-bit x86 ELF file (binfmt_misc). The entry lives until the
# machine restarts, so it is made again whenever it is missing.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  echo "install-deps: mounting binfmt_misc"
  "${sudo_cmd[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ ! -e "$binfmt/qemu-i386" ]; then
  echo "install-deps: registering qemu-i386 for 32-bit x86 ELF files"
  # name:type:offset:magic:mask:interpreter:flags; the magic is an ELF header of class 32-bit,
  # little endian, an executable or shared object for machine 3 (i386). F: the interpreter is
  # opened now, so it is found whatever root a program later runs in.
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:F" | "${sudo_cmd[@]}" tee "$binfmt/register" >/dev/null
fi

# PCRE2 for the Windows builds: Debian's source package of the installed libpcre2-dev, unpacked
# in the user's cache, where the MinGW builds compile it (scripts/pcre2-source.sh).
"$(dirname "$0")/pcre2-source.sh"
