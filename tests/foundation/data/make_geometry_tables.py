#!/usr/bin/python3
"""Writes reference tables for the geometry tests, once, with numpy.

cubic_roots.txt: "a b c count r..." for x^3 + a x^2 + b x + c = 0, from
numpy.roots: count 3 with the three real roots sorted, or count 1 with the
real root, the real part and the size of the imaginary part of the pair.
Cubics are built from well separated roots, so float solvers stay close.

box_rays.txt: "minx miny minz maxx maxy maxz ox oy oz dx dy dz hit t" for lines
(not rays) against boxes, by the slab method in double. t is the boundary of
the line's span inside the box nearest to the origin (0 from inside); only
cases whose answer does not change when the box grows or shrinks by 1% of
its size are kept.

Run from this folder: /usr/bin/python3 make_geometry_tables.py
"""
import numpy as np

rng = np.random.default_rng(7)

with open('cubic_roots.txt', 'w') as out:
    written = 0
    while written < 300:
        if written % 2 == 0:
            r = np.sort(rng.uniform(-5, 5, 3))
            if min(np.diff(r)) < 0.5:
                continue
            coefficients = np.poly(r)
        else:
            real = rng.uniform(-5, 5)
            re, im = rng.uniform(-5, 5), rng.uniform(0.5, 5)
            coefficients = np.real(np.poly([real, complex(re, im), complex(re, -im)]))
        a, b, c = (np.float32(x) for x in coefficients[1:])
        roots = np.roots([1.0, float(a), float(b), float(c)])
        reals = np.sort(roots[np.abs(roots.imag) < 1e-9].real)
        if len(reals) == 3:
            out.write('%.9g %.9g %.9g 3 %.9g %.9g %.9g\n' % (a, b, c, *reals))
        elif len(reals) == 1:
            pair = roots[np.abs(roots.imag) >= 1e-9][0]
            out.write('%.9g %.9g %.9g 1 %.9g %.9g %.9g\n' % (a, b, c, reals[0], pair.real, abs(pair.imag)))
        else:
            continue
        written += 1


def slab(lo, hi, o, d):
    near, far = -np.inf, np.inf
    for i in range(3):
        if d[i] == 0:
            if o[i] < lo[i] or o[i] > hi[i]:
                return False, 0.0
            continue
        t0, t1 = (lo[i] - o[i]) / d[i], (hi[i] - o[i]) / d[i]
        near, far = max(near, min(t0, t1)), min(far, max(t0, t1))
    if near > far:
        return False, 0.0
    if near >= 0:
        return True, near
    if far <= 0:
        return True, far
    return True, 0.0


with open('box_rays.txt', 'w') as out:
    written = 0
    while written < 400:
        lo = rng.uniform(-5, 5, 3).astype(np.float32)
        hi = (lo + rng.uniform(0.5, 4, 3)).astype(np.float32)
        o = rng.uniform(-10, 10, 3).astype(np.float32)
        d = rng.uniform(-1, 1, 3)
        if written % 2 == 1:  # aimed near the box, so about half the lines hit
            d = ((lo + hi) / 2 - o) / 10 + rng.uniform(-0.12, 0.12, 3)
        d = d.astype(np.float32)
        if written % 10 == 0:
            d[rng.integers(0, 3)] = 0  # axis-parallel lines too
        lo64, hi64, o64, d64 = (x.astype(np.float64) for x in (lo, hi, o, d))
        margin = (hi64 - lo64) * 0.01
        hit, t = slab(lo64, hi64, o64, d64)
        if slab(lo64 - margin, hi64 + margin, o64, d64)[0] != hit or slab(lo64 + margin, hi64 - margin, o64, d64)[0] != hit:
            continue
        out.write(' '.join('%.9g' % v for v in (*lo, *hi, *o, *d)) + ' %d %.9g\n' % (hit, t))
        written += 1
