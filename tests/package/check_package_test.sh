#!/usr/bin/env bash
# The package check (scripts/check-package.sh) against the real package and doctored copies of
# it, each wrong in one property: the check must pass the first and fail each copy on exactly the
# property that was spoiled, every other line staying "ok".
#   - a wrong checksum: one hex digit of the .sha256 file changed;
#   - no version resource: the program's RT_VERSION resources given another type id
#     (retype_resource.py), so Windows finds none while every other byte, the manifest included,
#     stays; the ZIP made again and its checksum written anew;
#   - a MinGW runtime import: the import of msvcrt.dll renamed to libgcc.dll in place;
#   - a third file in the ZIP;
#   - a guide without its section on SmartScreen and Smart App Control;
#   - a manifest without the common controls version 6, without Windows 10/11 among its supported
#     systems, or stating another DPI awareness: one setting of the manifest changed in place,
#     in as many bytes.
#
# Usage: tests/package/check_package_test.sh [lornette-<version>-win32.zip]
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -nE 's/^project\(Lornette VERSION ([0-9.]+).*/\1/p' "$source_dir/CMakeLists.txt")
zip=${1:-$source_dir/build/windows/lornette-$version-win32.zip}
[ -f "$zip" ] || {
    echo "check-package-test: no $zip; make it with: cmake --build --preset windows --target package"
    exit 1
}
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
name=$(basename "$zip")
check=$source_dir/scripts/check-package.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect <case> <property that must fail, or "none"> <zip>
expect() {
    local what=$1 spoiled=$2 status lines
    lines=$("$check" "$3" 2>&1)
    status=$?
    local failed
    failed=$(sed -nE 's/^FAILED  ([a-z]+):.*/\1/p' <<<"$lines" | tr '\n' ' ')
    if { [ "$spoiled" = none ] && [ "$status" -eq 0 ] && [ -z "$failed" ]; } ||
        { [ "$spoiled" != none ] && [ "$status" -ne 0 ] && [ "$failed" = "$spoiled " ]; }; then
        echo "ok      $what"
    else
        echo "FAILED  $what (exit status $status, failed: ${failed:-nothing})"
        sed 's/^/        | /' <<<"$lines"
        failures=$((failures + 1))
    fi
}

# doctored <case>: a fresh copy of the package's files in $work/<case>/files.
doctored() {
    mkdir -p "$work/$1/files"
    (cd "$work/$1/files" && cmake -E tar xf "$zip")
}
# repack <case> [files...]: the ZIP made again from the case's files, with its own checksum.
repack() {
    local case=$1
    shift
    (cd "$work/$case/files" && cmake -E tar cf "../$name" --format=zip "$@")
    (cd "$work/$case" && sha256sum "$name" >"$name.sha256")
}

expect "the real package passes" none "$zip"

mkdir "$work/checksum"
cp "$zip" "$work/checksum/"
digit=$(head -c 1 "$zip.sha256")
[ "$digit" = 0 ] && other=1 || other=0
echo "$other$(tail -c +2 "$zip.sha256")" >"$work/checksum/$name.sha256"
expect "a wrong checksum fails the checksum only" checksum "$work/checksum/$name"

doctored version
python3 "$source_dir/tests/package/retype_resource.py" "$work/version/files/lornette.exe" 16 23 &&
    repack version lornette.exe README-Windows.txt
expect "a program without its version resource fails the version only" version \
    "$work/version/$name"

doctored imports
python3 - "$work/imports/files/lornette.exe" <<'PYTHON' && repack imports lornette.exe README-Windows.txt
import sys
data = open(sys.argv[1], "rb").read()
if data.count(b"msvcrt.dll\0") != 1:
    sys.exit("msvcrt.dll is not named once in the program")
open(sys.argv[1], "wb").write(data.replace(b"msvcrt.dll\0", b"libgcc.dll\0"))
PYTHON
expect "a MinGW runtime import fails the imports only" imports "$work/imports/$name"

doctored address
python3 - "$work/address/files/lornette.exe" <<'PYTHON' && repack address lornette.exe README-Windows.txt
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
# The COFF header's Characteristics follow the "PE\0\0" signature by 18 bytes.
characteristics = struct.unpack_from("<I", data, 0x3C)[0] + 4 + 18
flags = struct.unpack_from("<H", data, characteristics)[0]
if not flags & 0x0020:
    sys.exit("the program is not large-address-aware to begin with")
struct.pack_into("<H", data, characteristics, flags & ~0x0020)
open(sys.argv[1], "wb").write(bytes(data))
PYTHON
expect "a program without the large-address-aware flag fails the address check only" address \
    "$work/address/$name"

doctored guide
python3 - "$work/guide/files/README-Windows.txt" <<'PYTHON' && repack guide lornette.exe README-Windows.txt
import sys
text = open(sys.argv[1], "rb").read()
start = text.index(b"Windows' guards before the first start")
end = text.index(b"The first start")
open(sys.argv[1], "wb").write(text[:start] + text[end:])
PYTHON
expect "a guide without what Windows does first fails the guide only" guide "$work/guide/$name"

# spoil_manifest <case> <text> <replacement of the same length>: the text, found once in the
# program's manifest, replaced in place.
spoil_manifest() {
    doctored "$1"
    python3 - "$work/$1/files/lornette.exe" "$2" "$3" <<'PYTHON' && repack "$1" lornette.exe README-Windows.txt
import sys
path, text, replacement = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
data = open(path, "rb").read()
if len(text) != len(replacement) or data.count(text) != 1:
    sys.exit("the manifest does not hold the text once, or the replacement differs in length")
open(path, "wb").write(data.replace(text, replacement))
PYTHON
}
spoil_manifest controls 'version="6.0.0.0"' 'version="5.8.0.0"'
expect "a manifest asking for the common controls 5.8 fails the controls only" controls \
    "$work/controls/$name"
spoil_manifest systems '{8e0f7a12-' '{8e0f7a13-'
expect "a manifest without Windows 10/11 among the supported systems fails the systems only" \
    systems "$work/systems/$name"
spoil_manifest dpi '>unaware<' '>system!<'
expect "a manifest stating another DPI awareness fails the dpi only" dpi "$work/dpi/$name"

doctored extra
echo stray >"$work/extra/files/libstdc++-6.dll"
repack extra lornette.exe README-Windows.txt libstdc++-6.dll
expect "a third file fails the contents only" contents "$work/extra/$name"

# The placeholder addresses: a note and a summary that says so by default, and with
# --real-addresses a failure of that property alone. A package built with real addresses passes
# either way.
plain=$("$check" "$zip" 2>&1)
strict=$("$check" --real-addresses "$zip" 2>&1)
strict_status=$?
strict_failed=$(sed -nE 's/^FAILED  ([a-z]+):.*/\1/p' <<<"$strict" | tr '\n' ' ')
if grep -qaF pan.example.com <(cd "$work" && cmake -E tar xf "$zip" lornette.exe && cat lornette.exe); then
    if grep -q '^NOTE    addresses: .*resolves NO share link' <<<"$plain" &&
        grep -q 'BUT IT CARRIES THE PLACEHOLDER ADDRESSES' <<<"$plain" &&
        [ "$strict_status" -ne 0 ] && [ "$strict_failed" = "addresses " ]; then
        echo "ok      the placeholder addresses are told, and fail --real-addresses only"
    else
        echo "FAILED  the placeholder addresses are told, and fail --real-addresses only"
        failures=$((failures + 1))
    fi
elif [ "$strict_status" -eq 0 ] && ! grep -q '^NOTE' <<<"$plain"; then
    echo "ok      real addresses pass --real-addresses"
else
    echo "FAILED  real addresses pass --real-addresses"
    failures=$((failures + 1))
fi

if [ "$failures" -eq 0 ]; then
    echo "check-package-test: all cases as expected"
else
    echo "check-package-test: FAILED, $failures case(s)"
fi
[ "$failures" -eq 0 ]
