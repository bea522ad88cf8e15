#!/usr/bin/python3
"""Writes iso_cases.txt, the reference surfaces of the iso-surface tests:
metaball fields sampled on a grid in float32, in the same operation order as
the engine (point = min + size * i / cells; field = -1 + sum r*r / |c - p|^2
added ball by ball), then skimage.measure.marching_cubes(level=0,
method='lorensen') on those samples (none exactly 0) and numpy for the
triangle count, total area and the vertices' fingerprint (count, sum of
positions, sum of squared lengths).

One case a line: "minx miny minz maxx maxy maxz cellsx cellsy cellsz n
(px py pz r)*n triangles area vertices sx sy sz squares".
"""
import numpy as np
from skimage import measure

f32 = np.float32


def samples(lo, hi, cells, balls):
    lo = [f32(v) for v in lo]
    size = [f32(f32(hi[a]) - lo[a]) for a in range(3)]
    axes = [np.array([f32(lo[a] + f32(size[a] * f32(i)) / f32(cells[a])) for i in range(cells[a] + 1)], dtype=f32)
            for a in range(3)]
    x, y, z = np.meshgrid(*axes, indexing="ij")
    field = np.full(x.shape, f32(-1), dtype=f32)
    for px, py, pz, r in balls:
        dx, dy, dz = f32(px) - x, f32(py) - y, f32(pz) - z
        lsq = dx * dx + dy * dy + dz * dz
        field = field + f32(f32(r) * f32(r)) / lsq
    return field, axes


def surface(lo, hi, cells, balls):
    field, axes = samples(lo, hi, cells, balls)
    assert not np.any(field == 0), "a sample is exactly 0"
    spacing = [float(axes[a][1] - axes[a][0]) for a in range(3)]
    verts, faces, _, _ = measure.marching_cubes(field, level=0.0, spacing=spacing, method="lorensen")
    verts = verts + np.array([float(axes[a][0]) for a in range(3)])
    a, b, c = verts[faces[:, 0]], verts[faces[:, 1]], verts[faces[:, 2]]
    area = 0.5 * np.linalg.norm(np.cross(b - a, c - a), axis=1).sum()
    return len(faces), area, len(verts), verts.sum(axis=0), (verts * verts).sum()


def main():
    cases = [
        ((-2, -2, -2), (2, 2, 2), (16, 16, 16), [(0.01, 0.02, 0.03, 1)]),
        ((-2, -1.5, -1), (2.5, 1.5, 1.25), (20, 14, 11), [(-0.6, 0.1, 0, 0.7), (0.7, -0.2, 0.1, 0.6), (0.2, 0.5, 0.3, 0.4)]),
        ((-3, -3, -3), (3, 3, 3), (32, 32, 32),
         [(-1.1, -0.9, 0.2, 0.6), (1.2, 0.8, -0.3, 0.55), (0.1, 1.3, 1.0, 0.5), (-0.7, 1.1, -1.2, 0.45),
          (1.0, -1.3, 1.1, 0.5), (0.01, 0.02, 0.03, 0.7), (-1.6, 0.4, 1.3, 0.4), (1.7, 0.2, 1.4, 0.35)]),
        ((-1, -1, -1), (1, 1, 1), (7, 5, 9), [(0.9, 0.2, -0.1, 0.6)]),  # cut by the box
    ]
    with open("iso_cases.txt", "w") as out:
        for lo, hi, cells, balls in cases:
            triangles, area, count, total, squares = surface(lo, hi, cells, balls)
            row = [*lo, *hi, *cells, len(balls)]
            for ball in balls:
                row += list(ball)
            row += [triangles, area, count, *total, squares]
            out.write(" ".join("%.17g" % v for v in row) + "\n")


main()
