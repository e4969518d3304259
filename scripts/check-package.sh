#!/usr/bin/env bash
# Checks a package for Windows users, as `cmake --build --preset windows --target package` makes
# it (build/windows/lornette-<version>-win32.zip), with the MinGW binutils that
# scripts/install-deps.sh installs. One line per property, "ok" or "FAILED"; the exit status is
# non-zero when any failed:
#   - the checksum file next to the ZIP matches it (sha256sum -c);
#   - the ZIP holds lornette.exe and README-Windows.txt and nothing else;
#   - the program is a PE32 GUI program for i386 (PE32+ for x86-64 in a -win64 ZIP);
#   - it is large-address-aware: a 32-bit program then has 4 GiB of address space on a 64-bit
#     Windows instead of 2 GiB;
#   - it imports only DLLs that come with Windows: a MinGW runtime DLL (libgcc_s_*.dll,
#     libstdc++-6.dll, libwinpthread-1.dll) would be missing on the user's machine;
#   - its manifest asks for administrator rights (requireAdministrator), for the common
#     controls version 6 of the program's processor (the list, its check boxes and the button in
#     the system's visual style), names Windows 7, 8, 8.1 and 10/11 as supported systems, and
#     states the program not DPI-aware;
#   - its version resource and its manifest carry the project's version (project() in
#     CMakeLists.txt);
#   - its guide says, before the first start, what SmartScreen and Smart App Control do to an
#     unsigned program and what the user can do, and where Windows 11 puts the tray icon.
# Then it says whether the program carries the placeholder addresses (pan.example.com,
# resolver.example.com), with which it resolves no share link: a NOTE line, and a FAILED one with
# --real-addresses, for a package that is to reach users.
#
# Usage: scripts/check-package.sh [--real-addresses] <lornette-<version>-win32.zip>
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)

real_addresses=
if [ "${1:-}" = --real-addresses ]; then
    real_addresses=yes
    shift
fi
[ $# -eq 1 ] && [ -f "$1" ] || {
    echo "usage: scripts/check-package.sh [--real-addresses] <lornette-<version>-win32.zip>" >&2
    exit 2
}
zip_dir=$(cd "$(dirname "$1")" && pwd)
zip_name=$(basename "$1")
zip=$zip_dir/$zip_name

# The DLLs the program imports today, every one part of Windows (upper case).
allowed_dlls=" ADVAPI32.DLL COMCTL32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL OLEAUT32.DLL SHELL32.DLL SHLWAPI.DLL USER32.DLL WINHTTP.DLL "

version=$(sed -nE 's/^project\(Lornette VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' "$source_dir/CMakeLists.txt")
case $zip_name in
    *-win64.zip) tools=x86_64-w64-mingw32 format=pei-x86-64 magic='020b' kind='PE32+ GUI program for x86-64' processor=amd64 ;;
    *) tools=i686-w64-mingw32 format=pei-i386 magic='010b' kind='PE32 GUI program for i386' processor=x86 ;;
esac
for tool in objdump windres; do
    command -v "$tools-$tool" >/dev/null || {
        echo "check-package: $tools-$tool is missing; scripts/install-deps.sh installs it" >&2
        exit 2
    }
done

failures=0
pass() { echo "ok      $1"; }
fail() {
    echo "FAILED  $1"
    [ $# -eq 2 ] && printf '        %s\n' "$2"
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- The checksum
if [ ! -f "$zip.sha256" ]; then
    fail "checksum: $zip_name.sha256 lies next to the ZIP" "it does not"
elif result=$(cd "$zip_dir" && sha256sum -c "$zip_name.sha256" 2>&1) &&
    [ "$(awk '{ print $2 }' "$zip.sha256")" = "$zip_name" ]; then
    pass "checksum: $zip_name.sha256 matches the ZIP"
else
    fail "checksum: $zip_name.sha256 matches the ZIP" "$result"
fi

# --- The contents
listing=$(cd "$work" && cmake -E tar tf "$zip" 2>&1 | LC_ALL=C sort | tr '\n' ' ')
if [ "$listing" = "README-Windows.txt lornette.exe " ]; then
    pass "contents: lornette.exe and README-Windows.txt, nothing else"
else
    fail "contents: lornette.exe and README-Windows.txt, nothing else" "the ZIP holds: $listing"
fi
mkdir "$work/files"
(cd "$work/files" && cmake -E tar xf "$zip" lornette.exe README-Windows.txt >/dev/null 2>&1)

# --- The guide: what Windows does to an unsigned program, before the section on the first start
guide=$work/files/README-Windows.txt
missing=
for text in "SmartScreen" "Windows protected your PC" "More info" "Run anyway" "Smart App Control" \
    "Show hidden icons"; do
    grep -qF "$text" "$guide" 2>/dev/null || missing+=" [$text]"
done
guards=$(grep -n "^Windows' guards before the first start" "$guide" 2>/dev/null | cut -d: -f1)
first=$(grep -n "^The first start" "$guide" 2>/dev/null | cut -d: -f1)
[ -n "$guards" ] && [ -n "$first" ] && [ "$guards" -lt "$first" ] || missing+=" [the guards before the first start]"
if [ -z "$missing" ]; then
    pass "guide: SmartScreen and Smart App Control before the first start, the tray icon's place"
else
    fail "guide: SmartScreen and Smart App Control before the first start, the tray icon's place" \
        "missing:$missing"
fi
exe=$work/files/lornette.exe
if [ ! -f "$exe" ]; then
    echo "check-package: no lornette.exe in the ZIP; the program's checks cannot run"
    echo "check-package: FAILED, $((failures + 1)) check(s)"
    exit 1
fi

# --- The program's kind
"$tools-objdump" -p "$exe" >"$work/headers" 2>&1
if grep -q "file format $format\$" "$work/headers" && grep -qE "^Magic[[:space:]]+$magic[[:space:]]" "$work/headers" &&
    grep -qE '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' "$work/headers"; then
    pass "program: $kind"
else
    fail "program: $kind" "$(grep -E 'file format|^Magic|^Subsystem' "$work/headers" | tr '\n\t' '  ')"
fi

# --- Its address space
if grep -qi 'large address aware' "$work/headers"; then
    pass "address: large-address-aware (4 GiB of address space on a 64-bit Windows)"
else
    fail "address: large-address-aware (4 GiB of address space on a 64-bit Windows)" \
        "$(grep -A12 '^Characteristics' "$work/headers" | tr '\n\t' '  ' | head -c 300)"
fi

# --- Its imports
imports=$(sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p' "$work/headers")
foreign=
for dll in $imports; do
    [[ $allowed_dlls == *" ${dll^^} "* ]] || foreign+=" $dll"
done
if [ -n "$imports" ] && [ -z "$foreign" ]; then
    pass "imports: only DLLs that come with Windows ($(echo $imports))"
else
    fail "imports: only DLLs that come with Windows" "not among them:${foreign:- (no imports read)}"
fi

# --- Its resources, read back as a resource script
"$tools-windres" -i "$exe" -O rc -o "$work/resources.rc" 2>"$work/windres.log"
# The manifest's XML, from its lines in the resource script ("...\n", with "" for a quotation
# mark), read into one "name value" line per setting the checks look at.
sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' "$work/resources.rc" >"$work/manifest.rc" 2>/dev/null
settings=$(python3 - "$work/manifest.rc" 2>&1 <<'PYTHON'
import re
import sys
import xml.etree.ElementTree as tree

lines = [line.strip() for line in open(sys.argv[1], encoding="utf-8").read().splitlines()]
text = "".join(line[1:-1] for line in lines if line.startswith('"') and line.endswith('"'))


def unescape(match):
    if match.group(0) == '""':
        return '"'
    return {"n": "\n", "t": "\t"}.get(match.group(1), match.group(1))


text = re.sub(r'""|\\(.)', unescape, text)
if not text:
    sys.exit(0)
root = tree.fromstring(text)
for element in root.iter():
    name = element.tag.split("}")[-1]
    if name == "requestedExecutionLevel":
        print("level", element.get("level"))
    elif name == "assemblyIdentity" and element.get("name") == "Lornette":
        print("version", element.get("version"))
    elif name == "assemblyIdentity" and element.get("name") == "Microsoft.Windows.Common-Controls":
        print("controls", element.get("version"), element.get("processorArchitecture"),
              element.get("publicKeyToken"))
    elif name == "supportedOS":
        print("system", element.get("Id"))
    elif name in ("dpiAware", "dpiAwareness"):
        print(name, (element.text or "").strip())
PYTHON
)
setting() { sed -n "s/^$1 //p" <<<"$settings"; }
if [ "$(setting level)" = requireAdministrator ]; then
    pass "manifest: asks for administrator rights (requireAdministrator)"
else
    fail "manifest: asks for administrator rights (requireAdministrator)" \
        "no such manifest among the resources (windres: $(head -c 200 "$work/windres.log"); $(head -c 200 <<<"$settings"))"
fi

controls="6.0.0.0 $processor 6595b64144ccf1df"
if [ "$(setting controls)" = "$controls" ]; then
    pass "controls: the manifest asks for the common controls version 6 (Microsoft.Windows.Common-Controls 6.0.0.0, $processor)"
else
    fail "controls: the manifest asks for the common controls version 6 (Microsoft.Windows.Common-Controls 6.0.0.0, $processor)" \
        "it asks for: $(setting controls)"
fi

# The compatibility ids of Windows 7, 8, 8.1 and 10/11, which Windows 11 shares with 10.
systems="{35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} {1f676c76-80e1-4239-95bb-83d0f6d0da78} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
named=$(setting system | tr 'A-F' 'a-f' | LC_ALL=C sort | tr '\n' ' ')
if [ "$named" = "$(tr ' ' '\n' <<<"$systems" | LC_ALL=C sort | tr '\n' ' ')" ]; then
    pass "systems: the manifest names Windows 7, 8, 8.1 and 10/11 as supported"
else
    fail "systems: the manifest names Windows 7, 8, 8.1 and 10/11 as supported" \
        "it names: ${named:-none}"
fi

if [ "$(setting dpiAware)" = false ] && [ "$(setting dpiAwareness)" = unaware ]; then
    pass "dpi: the manifest states the program not DPI-aware (dpiAware false, dpiAwareness unaware)"
else
    fail "dpi: the manifest states the program not DPI-aware (dpiAware false, dpiAwareness unaware)" \
        "dpiAware: $(setting dpiAware), dpiAwareness: $(setting dpiAwareness)"
fi

versioninfo=$(sed -n '/^1 VERSIONINFO/,/^END/p' "$work/resources.rc" 2>/dev/null)
numbers=${version//./, }
missing=
for line in "FILEVERSION $numbers, 0" "PRODUCTVERSION $numbers, 0" \
    "VALUE \"FileVersion\", \"$version\"" "VALUE \"ProductVersion\", \"$version\"" \
    'VALUE "ProductName", "Lornette"'; do
    grep -qF "$line" <<<"$versioninfo" || missing+=" [$line]"
done
[ "$(setting version)" = "$version.0" ] || missing+=" [manifest version $version.0]"
if [ -z "$missing" ]; then
    pass "version: the version resource and the manifest carry $version"
else
    fail "version: the version resource and the manifest carry $version" "missing:$missing"
fi

# --- The addresses it carries
placeholders=
for address in pan.example.com resolver.example.com; do
    grep -qaF "$address" "$exe" && placeholders+=" $address"
done
placeholder_note="the program carries the placeholder addresses ($(echo $placeholders)): it resolves NO share link; build the package with real ones: cmake --preset windows -DLORNETTE_SHARE_DOMAIN=<domain> -DLORNETTE_RESOLVER_BASE_URL=<http://host/>"
if [ -z "$placeholders" ]; then
    pass "addresses: no placeholder address in the program"
elif [ -n "$real_addresses" ]; then
    fail "addresses: no placeholder address in the program" "$placeholder_note"
else
    echo "NOTE    addresses: $placeholder_note"
fi

if [ "$failures" -eq 0 ] && [ -n "$placeholders" ]; then
    echo "check-package: all checks passed for $zip_name, BUT IT CARRIES THE PLACEHOLDER ADDRESSES AND RESOLVES NO SHARE LINK"
elif [ "$failures" -eq 0 ]; then
    echo "check-package: all checks passed for $zip_name"
else
    echo "check-package: FAILED, $failures check(s) for $zip_name"
fi
[ "$failures" -eq 0 ]
