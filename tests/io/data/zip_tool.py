#!/usr/bin/env python3
"""Reference ZIP tool for the archive tests, built on Python's zipfile.

  zip_tool.py make KIND ZIP FOLDER   write FOLDER's files into ZIP
      KIND: stored, deflated, zip64 (deflated, force_zip64), bzip2,
            comments (archive and file comments), empty (no entries)
  zip_tool.py slip ZIP               entries whose names lead outside a folder
  zip_tool.py check ZIP              testzip, and local headers that agree
                                     with the central ones; prints the names
"""
import os
import struct
import sys
import zipfile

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


def slip(archive):
    with zipfile.ZipFile(archive, "w") as z:
        for name in ["../outside.txt", "/absolute.txt", "a/../../up.txt", "a\\..\\..\\back.txt", "C:/drive.txt",
                     "fine/inside.txt", "dots..name.txt"]:
            info = zipfile.ZipInfo("x")
            info.filename = name  # as given: zipfile would clean some of these
            z.writestr(info, b"data of " + name.encode())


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
    elif command == "check":
        check(sys.argv[2])
