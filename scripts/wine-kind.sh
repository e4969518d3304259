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
# collection, its CJK font (docs/decisions/wine.md, "Under qemu-user 10, Wine's preloader is
# skipped, for the CJK font").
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

# wine_fresh_prefix <prefix> <home>: a fresh Wine prefix of the kind WINEARCH names at <prefix>
# (which must not exist yet), its user's folders linked to <home> as wineboot links them to a HOME
# that holds a Documents and a Downloads folder (made where missing): those two are folders of
# their own, the others are <home> itself.
# It is a copy of a pristine prefix made once per kind and clone, in build/wine-prefixes/<kind>
# (LORNETTE_WINE_PREFIXES moves it): wineboot takes 10 to 20 s, the copy a second or two. The
# first caller makes it under a lock while any others wait. Its ready mark holds a digest of this
# function, so a pristine prefix made by an earlier recipe is made again. What wineboot printed is
# in build/wine-prefixes/<kind>.log.
wine_fresh_prefix() {
    local prefix=$1 home=$2 templates template link target status recipe
    recipe=$(declare -f wine_fresh_prefix | sha1sum | cut -d' ' -f1)
    templates=${LORNETTE_WINE_PREFIXES:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine-prefixes}
    template=$templates/${WINEARCH:-win64}
    mkdir -p "$templates"
    (
        flock 9
        [ "$(cat "$template/.lornette-ready" 2>/dev/null)" = "$recipe" ] && exit 0
        rm -rf "$template"
        # Wine links the user's documents and downloads folders to the folders of those names in
        # HOME, where there are such, and else both to HOME itself, which makes them one folder.
        mkdir -p "$template/home/Documents" "$template/home/Downloads"
        # wineboot in the Chinese locale of the program's target systems, as every prefix was made,
        # and without a display: what it writes is the same with one, but for random identifiers.
        unset DISPLAY
        HOME=$template/home WINEPREFIX=$template/prefix WINEDEBUG=-all \
            WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" \
            wine wineboot -i >"$template.log" 2>&1 </dev/null
        HOME=$template/home WINEPREFIX=$template/prefix wineserver -w
        [ -f "$template/prefix/system.reg" ] && echo "$recipe" >"$template/.lornette-ready"
    ) 9>"$template.lock"
    [ "$(cat "$template/.lornette-ready" 2>/dev/null)" = "$recipe" ] || return 1
    cp -a "$template/prefix" "$prefix" || return 1
    # The user's folders that wineboot linked to the template's HOME now lead to the same folders
    # of this one.
    status=0
    while IFS= read -r link; do
        target=$(readlink "$link")
        target=$home${target#"$template/home"}
        mkdir -p "$target" && ln -sfn "$target" "$link" || status=1
    done < <(find "$prefix/drive_c/users" -type l -lname "$template/home*")
    return $status
}
