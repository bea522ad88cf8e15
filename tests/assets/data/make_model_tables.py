#!/usr/bin/python3
"""Writes reference tables for the model tests, once, with numpy (float64 from
the float32 inputs).

skin_cases.txt: "J" then J lines of 12 floats (3x4 joint matrices, row by
row); then one line per vertex: position, normal, tangent, bitangent (3 each),
four joint indices, four weights, then the expected posed position, normal,
tangent and bitangent: the weighted sums of the matrices applied (points with
the translation column, directions without), skipping weight 0 and indices
outside 0..J-1, and the vertex unchanged when nothing applied.

transform_cases.txt: one line per case: the 16 matrix elements (row-major, row
vectors times matrix), a point, a direction, then the expected point ((p, 1) M
divided by w when w is not 1) and the expected direction (times the inverse
transpose of the upper 3x3, normalised).

ray_cases.txt: "T" then T lines of 9 floats (triangle corners); then one line
per ray: origin, direction, hit (0/1), nearest t >= 0 over all triangles
(two-sided). Rays that pass within 1e-3 (barycentric) of an edge, or whose hit
lies within 1e-3 of the origin, are not kept.

Run from this folder: /usr/bin/python3 make_model_tables.py
"""
import numpy as np

rng = np.random.default_rng(37)
f32 = np.float32


def fmt(values):
    return ' '.join('%.9g' % v for v in values)


# --- skinning ---------------------------------------------------------------
J = 5
joints = rng.uniform(-2, 2, (J, 3, 4)).astype(f32)
with open('skin_cases.txt', 'w') as out:
    out.write('%d\n' % J)
    for j in joints:
        out.write(fmt(j.reshape(12)) + '\n')
    for case in range(60):
        pos, nrm, tan, bit = (rng.uniform(-3, 3, 3).astype(f32) for _ in range(4))
        indices = rng.integers(0, J, 4).astype(f32)
        weights = rng.uniform(0, 1, 4).astype(f32)
        if case % 5 == 1:
            weights[rng.integers(0, 4)] = 0  # a skipped influence
        if case % 5 == 2:
            indices[rng.integers(0, 4)] = J + 2  # outside the list: skipped
        if case % 5 == 3:
            weights[:] = 0  # nothing applied: the bind pose
        if case % 5 == 4:
            indices[:] = [-3, J, 7, 100]  # all outside
        sums = [np.zeros(3) for _ in range(4)]
        applied = False
        for k in range(4):
            w, i = float(weights[k]), int(indices[k])
            if w == 0 or i < 0 or i >= J:
                continue
            m = joints[i].astype(np.float64)
            sums[0] += (m[:, :3] @ pos.astype(np.float64) + m[:, 3]) * w
            for d, v in enumerate((nrm, tan, bit)):
                sums[d + 1] += (m[:, :3] @ v.astype(np.float64)) * w
            applied = True
        if not applied:
            sums = [v.astype(np.float64) for v in (pos, nrm, tan, bit)]
        out.write(fmt(np.concatenate([pos, nrm, tan, bit, indices, weights])) + ' ' + fmt(np.concatenate(sums)) + '\n')

# --- transform --------------------------------------------------------------
with open('transform_cases.txt', 'w') as out:
    for case in range(40):
        m = np.zeros((4, 4))
        m[:3, :3] = rng.uniform(-2, 2, (3, 3))
        m[3, :3] = rng.uniform(-5, 5, 3)
        m[3, 3] = 1
        if case % 4 == 3:
            m[:3, 3] = rng.uniform(-0.2, 0.2, 3)  # projective column
            m[3, 3] = rng.uniform(1.5, 3)
        if abs(np.linalg.det(m[:3, :3])) < 0.2:
            continue
        m = m.astype(f32).astype(np.float64)
        p = rng.uniform(-3, 3, 3).astype(f32).astype(np.float64)
        d = rng.uniform(-1, 1, 3).astype(f32).astype(np.float64)
        h = np.append(p, 1.0) @ m
        q = h[:3] if h[3] == 1 else h[:3] / h[3]
        n = d @ np.linalg.inv(m[:3, :3]).T
        n /= np.linalg.norm(n)
        out.write(fmt(np.concatenate([m.reshape(16), p, d, q, n])) + '\n')

# --- rays -------------------------------------------------------------------
T = 12
tris = rng.uniform(-4, 4, (T, 3, 3)).astype(f32)


def ray_tri(o, d, a, b, c):
    e1, e2 = b - a, c - a
    pv = np.cross(d, e2)
    det = e1 @ pv
    if abs(det) < 1e-6:
        return None
    tv = o - a
    u = (tv @ pv) / det
    qv = np.cross(tv, e1)
    v = (d @ qv) / det
    t = (e2 @ qv) / det
    return u, v, t


with open('ray_cases.txt', 'w') as out:
    out.write('%d\n' % T)
    for t in tris:
        out.write(fmt(t.reshape(9)) + '\n')
    kept = 0
    while kept < 80:
        o = rng.uniform(-6, 6, 3).astype(f32).astype(np.float64)
        target = tris[rng.integers(0, T)].astype(np.float64).mean(axis=0) + rng.uniform(-1.5, 1.5, 3)
        d = (target - o).astype(f32).astype(np.float64)
        if kept % 4 == 3:
            d = -d  # mostly behind the origin
        best, ambiguous = None, False
        for tri in tris.astype(np.float64):
            r = ray_tri(o, d, *tri)
            if r is None:
                continue
            u, v, tt = r
            if min(abs(u), abs(v), abs(1 - u - v)) < 1e-3 or abs(tt) < 1e-3:
                ambiguous = True
                break
            if u >= 0 and v >= 0 and u + v <= 1 and tt >= 0 and (best is None or tt < best):
                best = tt
        if ambiguous:
            continue
        out.write(fmt(np.concatenate([o, d])) + ' %d %.9g\n' % (best is not None, best if best is not None else 0))
        kept += 1
