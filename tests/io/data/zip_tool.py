#!/usr/bin/env python3
"""Reference ZIP tool for the archive tests, built on Python's zipfile.

  zip_tool.py make KIND ZIP FOLDER   write FOLDER's files into ZIP
      KIND: stored, deflated, zip64 (deflated, force_zip64), bzip2,
            comments (archive and file comments), empty (no entries)
  zip_tool.py slip ZIP               entries whose names lead outside a folder
  zip_tool.py entries ZIP NAME...    one stored entry per name, as given,
                                     holding "data of NAME"
  zip_tool.py hostile KIND ZIP       written record by record:
      shared (200 records, one local header of 1 MB of deflated zeros),
      shared-stored (3 records, one stored local header), nested (a local
      header inside the previous entry's data), lying (a declared size
      beyond deflate's ratio), long-local (a local extra field that moves
      the first entry's data onto the second's), names (entries whose names
      differ only in case or slash direction, and 300 numbered ones)
  zip_tool.py check ZIP              testzip, and local headers that agree
                                     with the central ones; prints the names
"""
import os
import struct
import sys
import zipfile
import zlib

KINDS = {
    "stored": dict(compression=zipfile.ZIP_STORED),
    "deflated": dict(compression=zipfile.ZIP_DEFLATED, compresslevel=9),
    "zip64": dict(compression=zipfile.ZIP_DEFLATED),
    "bzip2": dict(compression=zipfile.ZIP_BZIP2),
    "comments": dict(compression=zipfile.ZIP_DEFLATED),
    "empty": dict(compression=zipfile.ZIP_STORED),
}


def files_below(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            yield path, os.path.relpath(path, folder)


def make(kind, archive, folder):
    with zipfile.ZipFile(archive, "w", **KINDS[kind]) as z:
        if kind == "empty":
            return
        if kind == "comments":
            z.comment = b"an archive comment"
        z.writestr("folder/", b"")
        for path, name in files_below(folder):
            with open(path, "rb") as f:
                data = f.read()
            if kind == "zip64":
                with z.open(name, "w", force_zip64=True) as out:
                    out.write(data)
            else:
                info = zipfile.ZipInfo(name)
                info.compress_type = KINDS[kind]["compression"]
                if kind == "comments":
                    info.comment = b"a file comment"
                z.writestr(info, data)


def entries(archive, names):
    with zipfile.ZipFile(archive, "w") as z:
        for name in names:
            info = zipfile.ZipInfo("x")
            info.filename = name  # as given: zipfile would clean some of these
            z.writestr(info, b"data of " + name.encode())


def slip(archive):
    entries(archive, ["../outside.txt", "/absolute.txt", "a/../../up.txt", "a\\..\\..\\back.txt", "C:/drive.txt",
                      "fine/inside.txt", "dots..name.txt"])


def local_header(name, method, crc, size, usize, extra_length=0):
    return struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, method, 0, 0, crc, size, usize, len(name),
                       extra_length) + name


def central_record(name, method, crc, size, usize, offset):
    return struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, method, 0, 0, crc, size, usize, len(name), 0, 0,
                       0, 0, 0, offset) + name


def raw_deflate(data):
    z = zlib.compressobj(9, zlib.DEFLATED, -15)
    return z.compress(data) + z.flush()


def write_records(archive, body, records):
    """body: the bytes before the directory; records: (name, method, crc, size, usize, offset)."""
    directory = b"".join(central_record(*r) for r in records)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(records), len(records), len(directory), len(body), 0)
    with open(archive, "wb") as f:
        f.write(body + directory + end)


def hostile(kind, archive):
    if kind == "names":
        with zipfile.ZipFile(archive, "w") as z:
            for name, data in [("Dup.txt", b"first"), ("dup.TXT", b"second"), ("dir\\x.txt", b"back"),
                               ("dir/X.TXT", b"later")]:
                info = zipfile.ZipInfo("x")
                info.filename = name
                z.writestr(info, data)
            for i in range(300):
                z.writestr("n/%03d.txt" % i, b"entry %d" % i)
        return
    if kind in ("shared", "lying"):
        data = bytes(1 << 20)
        packed = raw_deflate(data)
        crc = zlib.crc32(data)
        body = local_header(b"zeros.bin", 8, crc, len(packed), len(data)) + packed
        if kind == "lying":
            records = [(b"zeros.bin", 8, crc, len(packed), 0x7FFFFFFF, 0)]
        else:
            records = [(b"copy%03d.bin" % i, 8, crc, len(packed), len(data), 0) for i in range(200)]
        write_records(archive, body, records)
    elif kind == "shared-stored":
        data = b"x" * 1000
        crc = zlib.crc32(data)
        body = local_header(b"x.bin", 0, crc, len(data), len(data)) + data
        write_records(archive, body, [(b"copy%d.bin" % i, 0, crc, len(data), len(data), 0) for i in range(3)])
    elif kind == "nested":
        inner = b"y" * 100
        inner_entry = local_header(b"inner.bin", 0, zlib.crc32(inner), len(inner), len(inner)) + inner
        outer = local_header(b"outer.bin", 0, zlib.crc32(inner_entry), len(inner_entry), len(inner_entry))
        body = outer + inner_entry
        write_records(archive, body, [
            (b"outer.bin", 0, zlib.crc32(inner_entry), len(inner_entry), len(inner_entry), 0),
            (b"inner.bin", 0, zlib.crc32(inner), len(inner), len(inner), len(outer)),
        ])
    elif kind == "long-local":
        # a.bin's declared data is b.bin's: its extra field runs over a filler
        # as long as the data and over b.bin's own header.
        data = b"z" * 64
        crc = zlib.crc32(data)
        filler = bytes(len(data))
        b_header = local_header(b"b.bin", 0, crc, len(data), len(data))
        a_header = local_header(b"a.bin", 0, crc, len(data), len(data), len(filler) + len(b_header))
        body = a_header + filler + b_header + data
        write_records(archive, body, [
            (b"a.bin", 0, crc, len(data), len(data), 0),
            (b"b.bin", 0, crc, len(data), len(data), len(a_header) + len(filler)),
        ])


def check(archive):
    with zipfile.ZipFile(archive) as z:
        bad = z.testzip()
        if bad is not None:
            sys.exit("testzip failed at " + bad)
        with open(archive, "rb") as f:
            for info in z.infolist():
                f.seek(info.header_offset)
                local = f.read(30)
                sig, _, _, method, _, _, crc, csize, usize, nlen, elen = struct.unpack("<IHHHHHIIIHH", local)
                extra = f.read(nlen + elen)[nlen:]
                if csize == 0xFFFFFFFF or usize == 0xFFFFFFFF:
                    usize, csize = struct.unpack("<QQ", extra[4:20])
                if (sig, method, crc, csize, usize) != (0x04034B50, info.compress_type, info.CRC, info.compress_size,
                                                         info.file_size):
                    sys.exit("local header of %s disagrees" % info.filename)
                print(info.filename)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "make":
        make(sys.argv[2], sys.argv[3], sys.argv[4])
    elif command == "slip":
        slip(sys.argv[2])
    elif command == "entries":
        entries(sys.argv[2], sys.argv[3:])
    elif command == "hostile":
        hostile(sys.argv[2], sys.argv[3])
    elif command == "check":
        check(sys.argv[2])
