#!/usr/bin/python3
"""Writes the half-float reference tables, from numpy's float16, once.

half_to_float.bin: 65536 little-endian uint32, the float bits of every half.
float_to_half.bin: records of two little-endian uint32 (float bits, expected
half). The expected half is numpy's for values that are not exactly halfway
between two halves; for exact ties it is the neighbour farther from zero, the
engine's rounding. NaNs are left out (their payload handling is tested apart).

Run from this folder: /usr/bin/python3 make_half_tables.py
"""
import numpy as np

halves = np.arange(65536, dtype=np.uint32).astype(np.uint16)
as_float = halves.view(np.float16).astype(np.float32)
as_float.view(np.uint32).astype('<u4').tofile('half_to_float.bin')

rng = np.random.default_rng(20240601)


def expected(x):
    h = np.float16(x)
    if np.isinf(h) or np.float64(h) == np.float64(x):
        return h
    toward = np.nextafter(h, np.float16(np.inf) if np.float64(x) > np.float64(h) else np.float16(-np.inf))
    if np.isinf(toward):
        return h
    if (np.float64(h) + np.float64(toward)) / 2 == np.float64(x):  # exact tie: away from zero
        return h if abs(np.float64(h)) > abs(np.float64(toward)) else toward
    return h


floats = []
# Around every tenth finite half: the tie with its upper neighbour and one float step to each side.
finite = [h for h in range(0, 0x7C00, 10)]
for h in finite:
    for sign in (0, 0x8000):
        a = np.uint16(h | sign).view(np.float16)
        b = np.uint16((h + 1) | sign).view(np.float16)
        mid = np.float32((np.float64(a) + np.float64(b)) / 2)
        floats += [mid, np.nextafter(mid, np.float32(np.inf)), np.nextafter(mid, np.float32(-np.inf))]
# Random float bit patterns over the exponents that reach halves (and beyond).
exponents = rng.integers(90, 150, size=20000)
mantissas = rng.integers(0, 1 << 23, size=20000)
signs = rng.integers(0, 2, size=20000)
bits = (signs.astype(np.uint32) << 31) | (exponents.astype(np.uint32) << 23) | mantissas.astype(np.uint32)
floats += list(bits.view(np.float32))
# Whole range of float exponents, zeros, subnormals and infinities.
floats += [np.float32(v) for v in (0.0, -0.0, 1e-45, -1e-45, 1e-20, 65504, 65519.99, 65520, 1e30, np.inf, -np.inf)]

records = np.zeros((len(floats), 2), dtype='<u4')
for i, f in enumerate(floats):
    f = np.float32(f)
    records[i, 0] = f.view(np.uint32)
    records[i, 1] = np.uint32(expected(f).view(np.uint16))
records.tofile('float_to_half.bin')
print(len(floats), 'float records')
