#!/usr/bin/python3
"""Writes dxt_cases.txt, the reference cases of the DXT encoder and decoder.

The expected bytes come from this script's own reading of the block rules
(S3TC DXT1/DXT3/DXT5 with the engine's endpoint fit, rounding and
tie-breaks), written apart from the engine's code in plain integer Python.

One case a line: operation, source format, width, height, source bytes as
hex, expected bytes as hex. "encode" cases compress an R8, Rgb8 or Rgba8
image; "decode" cases uncompress a Dxt1, Dxt3 or Dxt5 image (Rgb8 for Dxt1,
Rgba8 for the others). Rows are in storage order.

Run from this folder: /usr/bin/python3 make_dxt_cases.py
"""
import random

rng = random.Random(20240611)


def tdiv(a, b):
    """Integer division truncating toward zero, as C does."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def clamp255(v):
    return max(0, min(255, v))


def blocks_of(width, height):
    for by in range((height + 3) // 4):
        for bx in range((width + 3) // 4):
            cols = min(4, width - 4 * bx)
            rows = min(4, height - 4 * by)
            yield bx, by, cols, rows


def texels(pixels, width, bpp, bx, by, cols, rows):
    """{(c, k): pixel tuple} of the texels inside a block."""
    out = {}
    for k in range(rows):
        for c in range(cols):
            i = ((4 * by + k) * width + 4 * bx + c) * bpp
            out[(c, k)] = tuple(pixels[i:i + bpp])
    return out


def le(value, count):
    return bytes((value >> (8 * i)) & 255 for i in range(count))


# --- encoders ---------------------------------------------------------------

def grey_block(t):
    remap = [1, 3, 2, 0]
    values = [p[0] for p in t.values()]
    m, M = min(values), max(values)
    u = (m * 2039614 + 1019807) >> 24
    v = (M * 2039614 + 1019807) >> 24
    if u == v:
        if M == 255:
            m, u = m - 1, u - 1
        else:
            M, v = M + 1, v + 1
    grey = lambda g: (g << 11) | ((2 * g) << 5) | g
    C = M - m
    idx = 0
    for (c, k), p in t.items():
        idx |= remap[(3 * (p[0] - m) + C // 2) // C] << (2 * c + 8 * k)
    return le(grey(v), 2) + le(grey(u), 2) + le(idx, 4)


def colour_block(t):
    n = len(t)
    lo = [min(p[j] for p in t.values()) for j in range(3)]
    hi = [max(p[j] for p in t.values()) for j in range(3)]
    ranges = [hi[j] - lo[j] for j in range(3)]
    pc = 0
    if ranges[1] > ranges[0]:
        pc = 1
    if ranges[2] > ranges[pc]:
        pc = 2
    A, B = [0] * 3, [0] * 3
    A[pc], B[pc] = hi[pc], lo[pc]
    for j in range(3):
        if j == pc:
            continue
        if lo[j] == hi[j]:
            A[j] = B[j] = lo[j]
            continue
        xs = [p[pc] for p in t.values()]
        ys = [p[j] for p in t.values()]
        Sx, Sxx, Sy = sum(xs), sum(x * x for x in xs), sum(ys)
        Sxy = sum(x * y for x, y in zip(xs, ys))
        D = n * Sxx - Sx * Sx
        E = n * Sxy - Sy * Sx
        C = Sy * Sxx - Sxy * Sx
        A[j] = clamp255(tdiv(C + E * A[pc], D))
        B[j] = clamp255(tdiv(C + E * B[pc], D))
    pal = [A, B, [(2 * A[j] + B[j]) // 3 for j in range(3)], [(A[j] + 2 * B[j]) // 3 for j in range(3)]]
    idx = 0
    inside = 0
    for (c, k), p in t.items():
        d = [sum((p[j] - e[j]) ** 2 for j in range(3)) for e in pal]
        best = d.index(min(d))  # first of equal distances
        idx |= best << (2 * c + 8 * k)
        inside |= 3 << (2 * c + 8 * k)
    c565 = lambda e: ((e[0] & 0xF8) << 8) | ((e[1] & 0xFC) << 3) | (e[2] >> 3)
    a, b = c565(A), c565(B)
    if a > b:
        c0, c1 = a, b
    elif a < b:
        c0, c1, idx = b, a, idx ^ (0x55555555 & inside)
    else:
        c0, c1 = a | 0x20, a & 0xFFDF
    return le(c0, 2) + le(c1, 2) + le(idx, 4)


def alpha_block(t):
    remap = [1, 7, 6, 5, 4, 3, 2, 0]
    alphas = [p[3] for p in t.values()]
    m, M = min(alphas), max(alphas)
    if m < M:
        high, low = M, m
    elif M == 255:
        high, low = 255, 254
    else:
        high, low = M + 1, M
    C = high - low
    bits = high | (low << 8)
    for (c, k), p in t.items():
        bits |= remap[(7 * (p[3] - low) + C // 2) // C] << (16 + 12 * k + 3 * c)
    return le(bits, 8)


def encode(fmt, width, height, pixels):
    bpp = {"R8": 1, "Rgb8": 3, "Rgba8": 4}[fmt]
    out = b""
    for bx, by, cols, rows in blocks_of(width, height):
        t = texels(pixels, width, bpp, bx, by, cols, rows)
        if fmt == "R8":
            out += grey_block(t)
        elif fmt == "Rgb8":
            out += colour_block(t)
        else:
            out += alpha_block(t) + colour_block(t)
    return out


# --- decoders ---------------------------------------------------------------

def palette(block, four):
    c0 = block[0] | block[1] << 8
    c1 = block[2] | block[3] << 8
    ex = lambda c: [(c >> 11) << 3, ((c >> 5) & 63) << 2, (c & 31) << 3]
    p0, p1 = ex(c0), ex(c1)
    if four or c0 > c1:
        p2 = [(2 * a + b + 1) // 3 for a, b in zip(p0, p1)]
        p3 = [(a + 2 * b + 1) // 3 for a, b in zip(p0, p1)]
    else:
        p2 = [(a + b + 1) >> 1 for a, b in zip(p0, p1)]
        p3 = [0, 0, 0]
    return [p0, p1, p2, p3]


def alpha_values(block, fmt):
    bits = int.from_bytes(block[:8], "little")
    if fmt == "Dxt3":
        return [((bits >> (4 * i)) & 15) * 17 for i in range(16)]
    a0, a1 = block[0], block[1]
    vals = [a0, a1]
    for code in range(2, 8):
        if a0 > a1:
            vals.append(((8 - code) * a0 + (code - 1) * a1) // 7)
        elif code <= 5:
            vals.append(((6 - code) * a0 + (code - 1) * a1) // 5)
        else:
            vals.append(0 if code == 6 else 255)
    return [vals[(bits >> (16 + 3 * i)) & 7] for i in range(16)]


def decode(fmt, width, height, data):
    bpp = 3 if fmt == "Dxt1" else 4
    size = 8 if fmt == "Dxt1" else 16
    out = bytearray(width * height * bpp)
    pos = 0
    for bx, by, cols, rows in blocks_of(width, height):
        block = data[pos:pos + size]
        pos += size
        colour = block if size == 8 else block[8:]
        pal = palette(colour, fmt != "Dxt1")
        alpha = alpha_values(block, fmt) if size == 16 else None
        idx = int.from_bytes(colour[4:8], "little")
        for k in range(rows):
            for c in range(cols):
                o = ((4 * by + k) * width + 4 * bx + c) * bpp
                out[o:o + 3] = bytes(pal[(idx >> (2 * c + 8 * k)) & 3])
                if bpp == 4:
                    out[o + 3] = alpha[4 * k + c]
    return bytes(out)


# --- cases ------------------------------------------------------------------

def random_pixels(count, choices=None):
    if choices:
        return bytes(rng.choice(choices) for _ in range(count))
    return bytes(rng.randrange(256) for _ in range(count))


def gradient_pixels(width, height, bpp):
    """Channels along one direction, some rising and some falling, with noise."""
    signs = [rng.choice((-1, 1)) for _ in range(bpp)]
    base = [rng.randrange(256) for _ in range(bpp)]
    out = bytearray()
    for y in range(height):
        for x in range(width):
            for j in range(bpp):
                out.append(clamp255(base[j] + signs[j] * 9 * (x + y) + rng.randrange(-3, 4)))
    return bytes(out)


lines = []


def encode_case(fmt, width, height, pixels):
    lines.append("encode %s %d %d %s %s" % (fmt, width, height, pixels.hex(), encode(fmt, width, height, pixels).hex()))


def decode_case(fmt, width, height, data):
    lines.append("decode %s %d %d %s %s" % (fmt, width, height, data.hex(), decode(fmt, width, height, data).hex()))


for fmt, bpp in (("R8", 1), ("Rgb8", 3), ("Rgba8", 4)):
    for _ in range(60):
        encode_case(fmt, 4, 4, random_pixels(16 * bpp))
    for _ in range(40):  # few values: equal ranges and equal distances
        encode_case(fmt, 4, 4, random_pixels(16 * bpp, (0, 85, 128, 170, 255)))
    for _ in range(30):
        encode_case(fmt, 4, 4, gradient_pixels(4, 4, bpp))
    for value in (0, 1, 127, 128, 254, 255):  # one colour
        encode_case(fmt, 4, 4, bytes([value]) * (16 * bpp))
    for width, height in ((1, 1), (2, 2), (1, 4), (3, 2), (4, 3)):  # small levels
        for _ in range(6):
            encode_case(fmt, width, height, random_pixels(width * height * bpp))
    encode_case(fmt, 10, 6, random_pixels(60 * bpp))  # partial blocks at the edges
    encode_case(fmt, 8, 8, gradient_pixels(8, 8, bpp))

for fmt, size in (("Dxt1", 8), ("Dxt3", 16), ("Dxt5", 16)):
    for _ in range(60):
        decode_case(fmt, 4, 4, random_pixels(size))
    for _ in range(20):  # equal endpoints, and the modes with colour 0 not above colour 1
        block = bytearray(random_pixels(size))
        colour = 0 if size == 8 else 8
        c0 = int.from_bytes(block[colour:colour + 2], "little")
        c1 = c0 if rng.random() < 0.5 else rng.randrange(c0, 65536)
        block[colour + 2:colour + 4] = le(c1, 2)
        if size == 16 and rng.random() < 0.5:
            block[0], block[1] = sorted(block[0:2])
        decode_case(fmt, 4, 4, bytes(block))
    decode_case(fmt, 8, 12, random_pixels(6 * size))
    decode_case(fmt, 6, 5, random_pixels(4 * size))
    decode_case(fmt, 2, 1, random_pixels(size))

with open("dxt_cases.txt", "w") as f:
    f.write("\n".join(lines) + "\n")
print(len(lines), "cases")
