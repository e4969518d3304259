#!/usr/bin/env python3
"""Gives the resources of one type in a PE file another type id, in place: the file keeps every
byte of every resource, and Windows (GetFileVersionInfo, the loader) finds none of the old type.

The type stands in the root directory of the resource section: an IMAGE_RESOURCE_DIRECTORY
(16 bytes; named entries, then id entries, at offsets 12 and 14) followed by 8-byte entries
whose first four bytes are the id. The new id must keep the id entries in ascending order, as
the format wants them.

Usage: retype_resource.py FILE OLD_TYPE NEW_TYPE
"""

import struct
import sys


def main():
    path, old, new = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    data = bytearray(open(path, "rb").read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("%s: not a PE file" % path)
    sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from(
        "<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    # The resource table is data directory 2, after 96 (PE32) or 112 (PE32+) bytes of header.
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    for index in range(sections):
        header = table + 40 * index
        size, rva, _, raw = struct.unpack_from("<IIII", data, header + 8)
        if rva <= resource_rva < rva + max(size, 1):
            root = raw + resource_rva - rva
            break
    else:
        sys.exit("%s: no resource section" % path)
    named, ids = struct.unpack_from("<HH", data, root + 12)
    entries = [root + 16 + 8 * (named + i) for i in range(ids)]
    types = [struct.unpack_from("<I", data, entry)[0] for entry in entries]
    if old not in types:
        sys.exit("%s: no resource of type %d (types: %s)" % (path, old, types))
    if new in types or sorted(new if t == old else t for t in types) != [
            new if t == old else t for t in types]:
        sys.exit("%s: type %d would break the order of %s" % (path, new, types))
    struct.pack_into("<I", data, entries[types.index(old)], new)
    open(path, "wb").write(data)


main()
