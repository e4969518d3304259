# Sourced by the scripts that run programs under Wine: which Wine a Windows program needs, and the
# `wine` command that runs Wine's own tools in it.

# pe_machine <file>: the machine field of a Windows program's PE header (its offset stands at
# 0x3C): 014c for i386, 8664 for x86-64.
pe_machine() {
    local header
    header=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    od -An -t x2 -j $((header + 4)) -N 2 "$1" | tr -d ' '
}

# wine_kind_for <program>: exports WINEARCH, win32 for an i386 program and win64 otherwise. Where
# qemu-user 10 or later runs 32-bit code, Wine's loader is also told not to exec its preloader
# (WINELOADERNOEXEC): that emulator blocks out the whole span of the preloader's image, below
# 0x7d000000, and 32-bit Wine is then left too little room to map WenQuanYi Zen Hei's 16 MB font
# collection, its CJK font (docs/development.md).
wine_kind_for() {
    if [ "$(pe_machine "$1")" = 014c ]; then
        export WINEARCH=win32
        if i386_runs_on_qemu_10_or_later; then
            export WINELOADERNOEXEC=1
        fi
    else
        export WINEARCH=win64
    fi
}

# Whether binfmt_misc hands i386 programs to qemu-user.
i386_runs_on_qemu() {
    grep -qsx enabled /proc/sys/fs/binfmt_misc/qemu-i386
}

i386_runs_on_qemu_10_or_later() {
    local major
    i386_runs_on_qemu || return 1
    major=$(qemu-i386 --version 2>/dev/null | sed -nE '1s/.*version ([0-9]+)\..*/\1/p')
    [ -n "$major" ] && [ "$major" -ge 10 ]
}

# wine <arguments...>: Wine's own programs (reg, taskkill, notepad) under the Chinese locale of the
# program's target systems, the caller's own messages staying as they are. With Wine's 32-bit
# part installed, the `wine` command runs them as 32-bit programs; a 64-bit prefix takes them from
# Wine's 64-bit loader, which needs no emulator for them.
wine() {
    if [ "${WINEARCH:-}" = win64 ]; then
        LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 /usr/lib/wine/wine64 "$@"
    else
        LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 command wine "$@"
    fi
}
