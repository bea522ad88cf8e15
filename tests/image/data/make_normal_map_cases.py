#!/usr/bin/python3
"""Writes normal_map_cases.txt, reference normal maps of small height maps.

The filter: two 5x5 derivative kernels over the grey heights, wrapping
around the edges; nx = gx / 12240, ny = gy / 12240, z = strength * 128 /
max(width, height); each component of (nx, ny, z) / length mapped to
(v + 1) * 127.5 and truncated. Arithmetic is single-precision float, emulated
by rounding every step to float32, as the engine computes it.

One case a line: target format, strength, keep-alpha flag (0 or 1), source
format, width, height, source bytes as hex (storage order), expected bytes
as hex. Sources are R8, Rgb8 or Rgba8 (made grey by (77 R + 151 G + 28 B +
128) >> 8); targets Rgba8 (X, Y, Z, height or kept alpha) or Rg8 (Y, X).

Run from this folder: /usr/bin/python3 make_normal_map_cases.py
"""
import math
import random
import struct

rng = random.Random(20240612)

KX = [[1, 2, 0, -2, -1], [4, 8, 0, -8, -4], [6, 12, 0, -12, -6], [4, 8, 0, -8, -4], [1, 2, 0, -2, -1]]
KY = [[1, 4, 6, 4, 1], [2, 8, 12, 8, 2], [0, 0, 0, 0, 0], [-2, -8, -12, -8, -2], [-1, -4, -6, -4, -1]]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


INV = f32(8.169935e-5)


def grey(fmt, data, count):
    bpp = {"R8": 1, "Rgb8": 3, "Rgba8": 4}[fmt]
    if bpp == 1:
        return list(data)
    return [(77 * data[i * bpp] + 151 * data[i * bpp + 1] + 28 * data[i * bpp + 2] + 128) >> 8 for i in range(count)]


def component(n):
    return int(f32(f32(n + 1.0) * 127.5)) & 255


def normal_map(target, strength, keep, fmt, width, height, data):
    h = grey(fmt, data, width * height)
    z = f32(f32(f32(strength) * 128.0) / f32(max(width, height)))
    out = bytearray()
    for y in range(height):
        for x in range(width):
            gx = gy = 0.0
            for r in range(-2, 3):
                for c in range(-2, 3):
                    v = h[((y + r) % height) * width + (x + c) % width]
                    gx = f32(gx + f32(KX[r + 2][c + 2] * v))
                    gy = f32(gy + f32(KY[r + 2][c + 2] * v))
            nx, ny = f32(gx * INV), f32(gy * INV)
            length = f32(math.sqrt(f32(f32(f32(nx * nx) + f32(ny * ny)) + f32(z * z))))
            X, Y, Z = (component(f32(v / length)) for v in (nx, ny, z))
            i = y * width + x
            if target == "Rg8":
                out += bytes((Y, X))
            else:
                alpha = data[4 * i + 3] if keep and fmt == "Rgba8" else h[i]
                out += bytes((X, Y, Z, alpha))
    return bytes(out)


lines = []
cases = [
    ("Rgba8", 1.0, 0, "R8", 16, 8),
    ("Rgba8", 3.5, 0, "R8", 8, 16),
    ("Rg8", 1.0, 0, "R8", 8, 8),
    ("Rg8", 0.25, 0, "Rgb8", 4, 8),
    ("Rgba8", 2.0, 1, "Rgba8", 8, 4),
    ("Rgba8", 2.0, 0, "Rgba8", 8, 4),
]
for target, strength, keep, fmt, width, height in cases:
    bpp = {"R8": 1, "Rgb8": 3, "Rgba8": 4}[fmt]
    data = bytes(rng.randrange(256) for _ in range(width * height * bpp))
    expected = normal_map(target, strength, keep, fmt, width, height, data)
    lines.append("%s %r %d %s %d %d %s %s" % (target, strength, keep, fmt, width, height, data.hex(), expected.hex()))

with open("normal_map_cases.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
print(len(lines), "cases")
