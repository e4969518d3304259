# pe_machine <file>: the machine field of a Windows program's PE header (its offset stands at
# 0x3C): 014c for i386, 8664 for x86-64. Sourced by the scripts that run programs under Wine.
pe_machine() {
    local header
    header=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    od -An -t x2 -j $((header + 4)) -N 2 "$1" | tr -d ' '
}
