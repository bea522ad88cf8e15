#!/usr/bin/python3
"""Writes sphere_cases.txt, the reference spheres of the model builder tests,
with numpy (float64) from the construction: meridian i has direction
a = (cos phi, 0, -sin phi), phi = 360 i / slices degrees; band vertex j is
a * radius turned right-handedly about normalise(up x a) by
j * 180 / stacks - 90 degrees (Rodrigues' formula); poles are repeated per
column with u in the column's middle; the last column repeats meridian 0
with u = 1.

One sphere a line: "slices stacks cx cy cz radius n (px py pz nx ny nz u v)*n
m (index)*m".
"""
import numpy as np


def rotate(v, axis, degrees):
    t = np.radians(degrees)
    return v * np.cos(t) + np.cross(axis, v) * np.sin(t) + axis * np.dot(axis, v) * (1 - np.cos(t))


def sphere(center, radius, slices, stacks):
    up = np.array([0.0, 1.0, 0.0])
    vertices = []
    for i in range(slices + 1):
        phi = np.radians(360.0 * (i % slices) / slices)
        a = np.array([np.cos(phi), 0.0, -np.sin(phi)])
        axis = np.cross(up, a)
        axis /= np.linalg.norm(axis)
        u = i / slices
        if i < slices:
            vertices.append((up * radius, up, u + 0.5 / slices, 1.0))
        for j in range(1, stacks):
            p = rotate(a * radius, axis, j * 180.0 / stacks - 90.0)
            vertices.append((p, p / np.linalg.norm(p), u, 1.0 - j / stacks))
        if i < slices:
            vertices.append((-up * radius, -up, u + 0.5 / slices, 0.0))
    indices = []
    for s in range(slices):
        base = s * (stacks + 1)
        nxt = (s + 1) * (stacks + 1) + (1 if s + 1 < slices else 0)
        b = lambda k: base + k
        c = lambda k: nxt + k - 1
        indices += [base, b(1), c(1)]
        for k in range(1, stacks - 1):
            indices += [b(k), b(k + 1), c(k + 1), b(k), c(k + 1), c(k)]
        indices += [b(stacks - 1), base + stacks, c(stacks - 1)]
    return [(p + center, n, u, v) for p, n, u, v in vertices], indices


def main():
    cases = [((0, 0, 0), 1, 4, 2), ((1, -2, 3), 2.5, 8, 4), ((0, 0, 0), 1, 1, 2), ((-4, 0.5, 0), 0.75, 5, 3),
             ((0, 0, 0), 3, 16, 9)]
    with open("sphere_cases.txt", "w") as out:
        for center, radius, slices, stacks in cases:
            vertices, indices = sphere(np.array(center, dtype=float), radius, slices, stacks)
            row = [slices, stacks, *center, radius, len(vertices)]
            for p, n, u, v in vertices:
                row += [*p, *n, u, v]
            row += [len(indices), *indices]
            out.write(" ".join("%.9g" % x for x in row) + "\n")


main()
