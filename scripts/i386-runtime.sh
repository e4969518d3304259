#!/usr/bin/env bash
# Chooses what runs 32-bit x86 code here, for Wine's 32-bit part and so for the shipped exe, and
# prints the choice and why. Machines of this kind differ: some kernels run i386 code themselves,
# others refuse it. The kernel is asked with a tiny i386 program while no emulator stands in its
# way:
# - it runs: no emulator is registered, and an entry made earlier is removed;
# - it is refused: qemu-user 10 from bookworm-backports is installed, pinned so that only that
#   package comes from there, and registered for every i386 ELF file. With Wine's preloader
#   skipped (scripts/wine-kind.sh) the shipped 32-bit build passes the gating Wine stages under
#   it, 20 runs each; the hostile resolver runs the 64-bit build there (scripts/test-all.sh).
#   bookworm's own 7.2 gives a thread of Wine's the thread-local values of another, so the test
#   command runs the 64-bit build under it; LORNETTE_QEMU_FROM_BACKPORTS=0 takes that one, for
#   a machine that cannot reach the backports.
# Idempotent; run by scripts/install-deps.sh as root (or through sudo).
#
#   scripts/i386-runtime.sh --check   only says whether i386 code runs here, one way or the other
#                                     (exit 0), or not at all (exit 1); changes nothing
#   scripts/i386-runtime.sh --native  only says whether the kernel runs it itself, with no
#                                     emulator registered (exit 0), or not (exit 1); changes nothing
set -euo pipefail

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
as_root() { "${sudo_cmd[@]}" "$@"; }
write_root() { as_root tee "$1" >/dev/null; }

binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/qemu-i386

# The smallest i386 program: an ELF header, one loaded segment and exit(0) through int 0x80.
write_i386_probe() {
  python3 - "$1" <<'EOF'
import struct, sys
base, code = 0x08048000, bytes.fromhex("b801000000" "31db" "cd80")  # mov eax,1; xor ebx,ebx; int 0x80
size = 52 + 32 + len(code)
header = b"\x7fELF\x01\x01\x01" + bytes(9) + struct.pack(
    "<HHIIIIIHHHHHH", 2, 3, 1, base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
segment = struct.pack("<IIIIIIII", 1, 0, base, base, size, size, 5, 0x1000)
with open(sys.argv[1], "wb") as out:
    out.write(header + segment + code)
EOF
  chmod +x "$1"
}

# Whether the probe runs: on the kernel alone while no emulator is registered, else on either.
i386_program_runs() {
  local probe status
  probe=$(mktemp /tmp/i386-probe.XXXXXX)
  write_i386_probe "$probe"
  "$probe" 2>/dev/null && status=0 || status=1
  rm -f "$probe"
  return $status
}

# Backports: one source entry for the suite the machine runs, and a pin that lets qemu-user alone
# come from there.
install_backports_qemu() {
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")-backports
  if [ ! -f /etc/apt/sources.list.d/lornette-backports.sources ]; then
    printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' "Suites: $suite" \
      'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      write_root /etc/apt/sources.list.d/lornette-backports.sources
  fi
  printf '%s\n' '# Lornette: qemu-user alone from the backports (scripts/i386-runtime.sh).' \
    'Package: qemu-user' "Pin: release n=$suite" 'Pin-Priority: 990' |
    write_root /etc/apt/preferences.d/lornette-qemu-user
  installed_qemu | grep -q '~bpo' && return 0
  DEBIAN_FRONTEND=noninteractive as_root apt-get update -q &&
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends qemu-user
}

# The machine's own suite's qemu-user, taking back one that came from the backports.
install_debian_qemu() {
  local suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  if [ -f /etc/apt/preferences.d/lornette-qemu-user ]; then
    as_root rm -f /etc/apt/preferences.d/lornette-qemu-user
  fi
  local version
  version=$(installed_qemu)
  [ -n "$version" ] && ! grep -q '~bpo' <<<"$version" && return 0
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends \
    --allow-downgrades "qemu-user/$suite" ||
    { DEBIAN_FRONTEND=noninteractive as_root apt-get update -q &&
      DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends \
        --allow-downgrades "qemu-user/$suite"; }
}

# The installed qemu-user's version, or nothing where none is installed.
installed_qemu() {
  { dpkg-query -W -f='${Status} ${Version}' qemu-user 2>/dev/null || true; } |
    sed -n 's/^install ok installed //p'
}

register_qemu() {
  # name:type:offset:magic:mask:interpreter:flags; the magic is an ELF header of class 32-bit,
  # little endian, an executable or shared object for machine 3 (i386). F: the interpreter is
  # opened now, so that it is found whatever root a program later runs in; for the same reason an
  # entry made before the emulator was upgraded still holds the old one, so it is made afresh.
  local magic mask
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  [ -e "$entry" ] && echo -1 | write_root "$entry"
  echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:F" | write_root "$binfmt/register"
}

# Whether an enabled binfmt entry hands i386 programs to qemu.
emulator_registered() {
  local file
  for file in "$binfmt"/*; do
    [ -f "$file" ] || continue
    grep -qx enabled "$file" 2>/dev/null && grep -q '^interpreter .*/qemu-i386' "$file" && return 0
  done
  return 1
}

case "${1:-}" in
--check)
  i386_program_runs
  exit
  ;;
--native)
  ! emulator_registered && i386_program_runs
  exit
  ;;
esac

if [ ! -e "$binfmt/register" ]; then
  echo "i386-runtime: mounting binfmt_misc"
  as_root mount -t binfmt_misc binfmt_misc "$binfmt"
fi
# Out of the way while the kernel is asked.
[ -e "$entry" ] && echo 0 | write_root "$entry"

if i386_program_runs; then
  [ -e "$entry" ] && echo -1 | write_root "$entry"
  echo "i386-runtime: the kernel runs i386 code itself; no emulator registered"
  exit 0
fi

if [ "${LORNETTE_QEMU_FROM_BACKPORTS:-1}" = 1 ]; then
  install_backports_qemu || {
    echo "i386-runtime: WARNING: qemu-user could not come from the backports; bookworm's own is" \
      "taken, and the Wine stages run the 64-bit build under it"
    install_debian_qemu
  }
else
  install_debian_qemu
fi
register_qemu
echo "i386-runtime: the kernel refuses i386 code; qemu-user $(dpkg-query -W -f='${Version}' qemu-user)" \
  "runs it (/usr/bin/qemu-i386, registered for every i386 ELF file)"
