#!/usr/bin/python3
"""Writes reference tables for the BSP tree and collision mesh tests, once,
with numpy (float64 on the float32 values that are written).

bsp_soup.txt: a random triangle soup, one "ax ay az bx by bz cx cy cz" a line
(the line number is the triangle's tag).

bsp_segments.txt: "sx sy sz ex ey ez hit index px py pz": the nearest crossing
of each segment with a soup triangle by ray/triangle over every triangle (hit
0: none). Segments are left out when an end lies within 1e-4 of a crossed
triangle's plane, a crossing lies within 1e-4 of a triangle's edge, the two
nearest crossings are within 1e-3 of each other, or the hit point lies within
2e-3 of another triangle's plane (where a tree built with a 1e-3 plane
tolerance may sort a sliver of a triangle to the other side).

bsp_radius.txt: "cx cy cz r n i... m j...": for a point and a radius, the n
triangles whose closest point lies within r - 2e-3 (a tree must return them)
and the m triangles whose face plane passes within r + 1e-4 (it may return no
others).

sweep_soup.txt: a second soup, as bsp_soup.txt.

sweep_paths.txt: "sx sy sz tx ty tz hit index ex ey ez nx ny nz": a unit
sphere moved from s towards t; hit 1 with the first triangle it touches
(only triangles whose normal does not point along the move count), the centre
at that contact pushed 1e-3 away from the contact point (e), and the
triangle's normal (n); hit 0 with e = t. The contact is found per triangle
from the distance between the moving centre and the triangle, which is
convex along the path: its minimum by ternary search, then the first
touching by bisection to 1e-7 of the path. Paths that start within 1.05 of a
triangle, graze one (minimum distance within 1e-3 of 1), meet one nearly
edge-on, or touch two within 1e-4 of each other are left out.

Run from this folder: /usr/bin/python3 make_bsp_tables.py
"""
import numpy as np

rng = np.random.default_rng(43)


def soup(count, size):
    centres = rng.uniform(-10, 10, (count, 1, 3))
    corners = centres + rng.uniform(-size, size, (count, 3, 3))
    return corners.astype(np.float32).astype(np.float64)


def write_soup(name, tris):
    with open(name, 'w') as out:
        for t in tris:
            out.write(' '.join('%.9g' % v for v in t.reshape(9)) + '\n')


def face_planes(tris):
    n = np.cross(tris[:, 1] - tris[:, 0], tris[:, 2] - tris[:, 0])
    n /= np.linalg.norm(n, axis=1)[:, None]
    d = -np.einsum('ij,ij->i', n, tris[:, 0])
    return n, d


def closest_points(p, tris):
    """Closest point of every triangle to the point p (Ericson's regions)."""
    a, b, c = tris[:, 0], tris[:, 1], tris[:, 2]
    ab, ac, ap = b - a, c - a, p - a
    d1, d2 = np.einsum('ij,ij->i', ab, ap), np.einsum('ij,ij->i', ac, ap)
    bp, cp = p - b, p - c
    d3, d4 = np.einsum('ij,ij->i', ab, bp), np.einsum('ij,ij->i', ac, bp)
    d5, d6 = np.einsum('ij,ij->i', ab, cp), np.einsum('ij,ij->i', ac, cp)
    va = d3 * d6 - d5 * d4
    vb = d5 * d2 - d1 * d6
    vc = d1 * d4 - d3 * d2
    with np.errstate(divide='ignore', invalid='ignore'):
        denom = 1.0 / (va + vb + vc)
        v, w = vb * denom, vc * denom
        result = a + ab * v[:, None] + ac * w[:, None]
        # edge regions
        wbc = (d4 - d3) / ((d4 - d3) + (d5 - d6))
        on_bc = (va <= 0) & (d4 - d3 >= 0) & (d5 - d6 >= 0)
        result = np.where(on_bc[:, None], b + (c - b) * wbc[:, None], result)
        wac = d2 / (d2 - d6)
        on_ac = (vb <= 0) & (d2 >= 0) & (d6 <= 0)
        result = np.where(on_ac[:, None], a + ac * wac[:, None], result)
        vab = d1 / (d1 - d3)
        on_ab = (vc <= 0) & (d1 >= 0) & (d3 <= 0)
        result = np.where(on_ab[:, None], a + ab * vab[:, None], result)
    # vertex regions
    result = np.where(((d6 >= 0) & (d5 <= d6))[:, None], c, result)
    result = np.where(((d3 >= 0) & (d4 <= d3))[:, None], b, result)
    result = np.where(((d1 <= 0) & (d2 <= 0))[:, None], a, result)
    return result


def distances(p, tris):
    return np.linalg.norm(closest_points(p, tris) - p, axis=1)


def edge_distance(p, tri):
    best = np.inf
    for i in range(3):
        a, b = tri[i], tri[(i + 1) % 3]
        e = b - a
        f = np.clip(np.dot(p - a, e) / np.dot(e, e), 0, 1)
        best = min(best, np.linalg.norm(p - (a + f * e)))
    return best


# --- segments and gathers ---------------------------------------------------
tris = soup(300, 3.0)
write_soup('bsp_soup.txt', tris)
normals, ds = face_planes(tris)

with open('bsp_segments.txt', 'w') as out:
    written = hits = 0
    while written < 1000:
        s = rng.uniform(-12, 12, 3).astype(np.float32).astype(np.float64)
        e = (s + rng.uniform(-15, 15, 3)).astype(np.float32).astype(np.float64)
        dir = e - s
        ds_ = normals @ s + ds
        de_ = normals @ e + ds
        crossing = (ds_ > 0) & (de_ < 0) | (ds_ < 0) & (de_ > 0)
        ambiguous = False
        found = []
        for i in np.nonzero(crossing)[0]:
            if min(abs(ds_[i]), abs(de_[i])) < 1e-4:
                ambiguous = True
                break
            t = ds_[i] / (ds_[i] - de_[i])
            p = s + t * dir
            if edge_distance(p, tris[i]) < 1e-4:
                ambiguous = True
                break
            # inside: the projection is its own closest point
            if np.linalg.norm(closest_points(p, tris[i:i + 1])[0] - p) < 1e-9:
                found.append((t * np.linalg.norm(dir), i, p))
        if ambiguous:
            continue
        found.sort(key=lambda f: f[0])
        if len(found) >= 2 and found[1][0] - found[0][0] < 1e-3:
            continue
        if found:
            _, i, p = found[0]
            near_plane = np.abs(normals @ p + ds) < 2e-3
            near_plane[i] = False
            if near_plane.any():
                continue
            out.write('%s 1 %d %.9g %.9g %.9g\n' % (' '.join('%.9g' % v for v in np.concatenate([s, e])), i, *p))
            hits += 1
        else:
            out.write('%s 0 -1 0 0 0\n' % ' '.join('%.9g' % v for v in np.concatenate([s, e])))
        written += 1
    assert hits > 300, hits

with open('bsp_radius.txt', 'w') as out:
    for _ in range(200):
        c = rng.uniform(-12, 12, 3).astype(np.float32).astype(np.float64)
        r = np.float64(np.float32(rng.uniform(0.5, 4)))
        must = np.nonzero(distances(c, tris) < r - 2e-3)[0]
        may = np.nonzero(np.abs(normals @ c + ds) < r + 1e-4)[0]
        out.write('%.9g %.9g %.9g %.9g %d %s %d %s\n' % (*c, r, len(must), ' '.join(map(str, must)), len(may),
                                                         ' '.join(map(str, may))))


# --- sweeps -------------------------------------------------------------------
tris = soup(200, 2.5)
write_soup('sweep_soup.txt', tris)
normals, ds = face_planes(tris)


def first_contact(s, move, tri_index):
    """Path parameter of the first touching (distance 1), None when none."""
    sub = tris[tri_index:tri_index + 1]
    f = lambda x: distances(s + x * move, sub)[0]
    lo, hi = 0.0, 1.0
    for _ in range(100):
        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if f(m1) < f(m2):
            hi = m2
        else:
            lo = m1
    tmin = (lo + hi) / 2
    fmin = f(tmin)
    if abs(fmin - 1) < 1e-3:
        return 'graze'
    if fmin > 1:
        return None
    lo, hi = 0.0, tmin
    while hi - lo > 1e-7:
        mid = (lo + hi) / 2
        if f(mid) > 1:
            lo = mid
        else:
            hi = mid
    return hi


with open('sweep_paths.txt', 'w') as out:
    written = hits = 0
    while written < 1000:
        s = rng.uniform(-11, 11, 3).astype(np.float32).astype(np.float64)
        t = (s + rng.uniform(-8, 8, 3)).astype(np.float32).astype(np.float64)
        move = t - s
        if distances(s, tris).min() < 1.05:
            continue
        # Only triangles the path comes near can be touched.
        length = np.linalg.norm(move)
        centre_dist = distances(s + 0.5 * move, tris)
        near = np.nonzero(centre_dist < 0.5 * length + 1.01)[0]
        facing = normals[near] @ (move / length)
        contacts = []
        bad = False
        for i, cos in zip(near, facing):
            result = first_contact(s, move, i)
            if result is None:
                continue
            if result == 'graze' or abs(cos) < 1e-3:
                bad = True
                break
            if cos <= 0:
                contacts.append((result, i))
        if bad:
            continue
        contacts.sort()
        if len(contacts) >= 2 and (contacts[1][0] - contacts[0][0]) * length < 1e-4:
            continue
        if contacts:
            x, i = contacts[0]
            centre = s + x * move
            q = closest_points(centre, tris[i:i + 1])[0]
            n = (centre - q) / np.linalg.norm(centre - q)
            end = centre + 1e-3 * n
            out.write('%s 1 %d %s\n' % (' '.join('%.9g' % v for v in np.concatenate([s, t])), i,
                                        ' '.join('%.9g' % v for v in np.concatenate([end, normals[i]]))))
            hits += 1
        else:
            out.write('%s 0 -1 %s 0 0 0\n' % (' '.join('%.9g' % v for v in np.concatenate([s, t])),
                                              ' '.join('%.9g' % v for v in t)))
        written += 1
    assert hits > 300, hits
