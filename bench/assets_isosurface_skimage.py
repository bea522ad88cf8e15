#!/usr/bin/python3
"""The peer of bench_assets_isosurface: scikit-image's marching cubes
(method 'lorensen', level 0) on the same 8 metaballs sampled on the same
64^3-cell box, warm (one run first, then the best of several). Prints the
time of sampling with numpy, of marching, and cells per second of both."""
import time

import numpy as np
from skimage import measure

BALLS = [(-1.1, -0.9, 0.2, 0.6), (1.2, 0.8, -0.3, 0.55), (0.1, 1.3, 1.0, 0.5), (-0.7, 1.1, -1.2, 0.45),
         (1.0, -1.3, 1.1, 0.5), (0.01, 0.02, 0.03, 0.7), (-1.6, 0.4, 1.3, 0.4), (1.7, 0.2, 1.4, 0.35)]
CELLS = 64


def sample():
    axis = np.linspace(-3, 3, CELLS + 1, dtype=np.float32)
    x, y, z = np.meshgrid(axis, axis, axis, indexing="ij")
    field = np.full(x.shape, -1, dtype=np.float32)
    for px, py, pz, r in BALLS:
        field += np.float32(r * r) / ((np.float32(px) - x) ** 2 + (np.float32(py) - y) ** 2 + (np.float32(pz) - z) ** 2)
    return field


def best(work, runs=10):
    work()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


field = sample()
spacing = (6 / CELLS,) * 3
t_sample = best(sample)
t_march = best(lambda: measure.marching_cubes(field, 0.0, spacing=spacing, method="lorensen"))
faces = measure.marching_cubes(field, 0.0, spacing=spacing, method="lorensen")[1]
cells = CELLS ** 3
print("skimage lorensen 64^3, 8 balls: %d triangles" % len(faces))
print("  sampling (numpy): %.2f ms" % (t_sample * 1e3))
print("  marching cubes:   %.2f ms  (%.1f M cells/s)" % (t_march * 1e3, cells / t_march / 1e6))
print("  both:             %.2f ms  (%.1f M cells/s)" % ((t_sample + t_march) * 1e3, cells / (t_sample + t_march) / 1e6))
