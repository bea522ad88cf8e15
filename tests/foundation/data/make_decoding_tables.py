#!/usr/bin/env python3
"""Writes the reference tables of the decoding tests from independent
decoders: Python's codecs and the iconv program of glibc. Run once, commit the
output; the tests never run this script.

    python3 tests/foundation/data/make_decoding_tables.py

cp1251.txt      one line per byte 00..FF: "<byte> <UTF-16 unit>", or
                "<byte> -" where the code page leaves the byte undefined
                (both Python and iconv must agree, or the script stops).
utf8_cases.txt  one case per line: "<bytes> | <UTF-16 units> | ok|bad",
                hexadecimal; for bad input the units are those of the
                complete characters before the first ill-formed sequence.
"""
import os
import random
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


def python_cp1251(byte):
    try:
        return ord(bytes([byte]).decode("cp1251"))
    except UnicodeDecodeError:
        return None


def iconv_cp1251(byte):
    run = subprocess.run(["iconv", "-f", "CP1251", "-t", "UTF-16LE"], input=bytes([byte]),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if run.returncode != 0 or len(run.stdout) != 2:
        return None
    return int.from_bytes(run.stdout, "little")


def write_cp1251():
    lines = []
    for byte in range(256):
        by_python, by_iconv = python_cp1251(byte), iconv_cp1251(byte)
        if by_python != by_iconv:
            raise SystemExit("Python and iconv disagree on byte %02X: %r %r" % (byte, by_python, by_iconv))
        lines.append("%02X %s" % (byte, "-" if by_python is None else "%04X" % by_python))
    with open(os.path.join(HERE, "cp1251.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def utf16_units(text):
    data = text.encode("utf-16-le")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def reference_utf8(data):
    try:
        return utf16_units(data.decode("utf-8")), True
    except UnicodeDecodeError as error:
        return utf16_units(data[:error.start].decode("utf-8")), False


HAND_CASES = [
    b"", b"A", b"\x7f", b"\xc2\x80", b"\xdf\xbf", b"\xe0\xa0\x80", b"\xef\xbf\xbf",
    b"\xe2\x82\xac", b"\xf0\x90\x80\x80", b"\xf0\x9f\x98\x80", b"\xf4\x8f\xbf\xbf",
    b"\xc3", b"\xe2\x82", b"\xf0\x9f\x98",                    # cut short
    b"\x80", b"\xbf", b"ab\x80cd",                             # lone continuation bytes
    b"\xc0\x80", b"\xc1\xbf", b"\xe0\x80\x80", b"\xe0\x9f\xbf", b"\xf0\x80\x80\x80", b"\xf0\x8f\xbf\xbf",  # overlong
    b"\xed\xa0\x80", b"\xed\xbf\xbf", b"\xed\x9f\xbf",        # surrogates, and the last code point before them
    b"\xf4\x90\x80\x80", b"\xf5\x80\x80\x80", b"\xff", b"\xfe", # beyond U+10FFFF
    b"x\xc3\xa9y\xc3", b"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
    b"\xe2\x82\xac\xe2\x28\xa1", b"\xf0\x9f\x98\x80\xf0\x28\x8c\xbc",
]

RANGES = [(0x01, 0x7F), (0x80, 0x7FF), (0x800, 0xD7FF), (0xE000, 0xFFFF), (0x10000, 0x10FFFF)]


def random_valid(rng):
    text = []
    for _ in range(rng.randint(1, 12)):
        low, high = rng.choice(RANGES)
        text.append(chr(rng.randint(low, high)))
    return "".join(text).encode("utf-8")


def random_bytes(rng):
    return bytes(rng.choice([rng.randint(0, 0x7F), rng.randint(0x80, 0xFF)]) for _ in range(rng.randint(1, 10)))


def write_utf8():
    rng = random.Random(20240603)
    cases = list(HAND_CASES)
    cases += [random_valid(rng) for _ in range(150)]
    cases += [random_bytes(rng) for _ in range(150)]
    lines = []
    for data in cases:
        units, ok = reference_utf8(data)
        lines.append("%s | %s | %s" % (data.hex(" ").upper(), " ".join("%04X" % u for u in units),
                                       "ok" if ok else "bad"))
    with open(os.path.join(HERE, "utf8_cases.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


write_cp1251()
write_utf8()
