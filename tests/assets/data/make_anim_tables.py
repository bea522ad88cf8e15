#!/usr/bin/python3
"""Writes reference tables for the animation tests, once, with numpy (float64
from the float32 inputs). Matrices follow the engine's convention: row
vectors, A · B applies A first; a quaternion's rotation for row vectors is the
transpose of the usual column-vector matrix.

anim_skin_cases.txt: one line per case: a pose (position 3, orientation
x y z w, scale 3), a bind joint (position 3, orientation x y z w), then the 12
skinning-matrix floats: with B = T(-bind pos) · R(conjugate bind orient) and
M = S(scale) · R(orient) · T(pos), P = B · M, row r is column r of P.

anim_slerp_cases.txt: one line per case: two poses (10 each), a fraction f,
then the expected pose: positions and scales lerped, orientations by slerp
along the shorter arc (linear where 1 - |dot| <= 1e-6).

anim_blend_cases.txt: first "J", then J bind joints (position 3,
orientation 4); then per case one line "n w0 .. w(n-2)", n·J lines of poses
(pose k's joints in order) and J lines of expected skinning matrices. The
nested blend: weight w becomes r = 1 - clamp(w, 0, 1) (a negative w counts
as 0), the last two poses are interpolated by r(n-2), then each earlier pose
k toward the result so far by r(k).

Run from this folder: /usr/bin/python3 make_anim_tables.py
"""
import numpy as np

rng = np.random.default_rng(39)
f32 = np.float32


def fmt(values):
    return ' '.join('%.9g' % v for v in values)


def rotation(q):
    """Row-vector rotation matrix of a unit quaternion (x, y, z, w)."""
    x, y, z, w = (float(c) for c in q)
    column = np.array([
        [1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
        [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
        [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)],
    ])
    return column.T


def mat4(linear=np.eye(3), translation=(0, 0, 0)):
    m = np.eye(4)
    m[:3, :3] = linear
    m[3, :3] = translation
    return m


def unit_quat():
    q = rng.normal(size=4)
    return (q / np.linalg.norm(q)).astype(f32)


def random_pose():
    return (rng.uniform(-5, 5, 3).astype(f32), unit_quat(), rng.uniform(0.5, 2, 3).astype(f32))


def skinning(pos, orient, scale, bind_pos, bind_orient):
    conj = np.array([-bind_orient[0], -bind_orient[1], -bind_orient[2], bind_orient[3]], dtype=np.float64)
    b = mat4(translation=-np.asarray(bind_pos, np.float64)) @ mat4(rotation(conj))
    m = mat4(np.diag(np.asarray(scale, np.float64))) @ mat4(rotation(orient)) @ mat4(translation=pos)
    return (b @ m)[:, :3].T.reshape(12)


def slerp(a, b, t):
    a = np.asarray(a, np.float64)
    b = np.asarray(b, np.float64)
    d = a @ b
    if d < 0:
        d, b = -d, -b
    if 1 - d <= 1e-6:
        return a * (1 - t) + b * t
    theta = np.arccos(min(d, 1.0))
    return (a * np.sin((1 - t) * theta) + b * np.sin(t * theta)) / np.sin(theta)


def lerp_pose(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, slerp(a[1], b[1], t), a[2] + (b[2] - a[2]) * t)


def pose_values(p):
    return list(p[0]) + list(p[1]) + list(p[2])


with open('anim_skin_cases.txt', 'w') as out:
    for case in range(40):
        pos, orient, scale = random_pose()
        bind_pos, bind_orient = rng.uniform(-3, 3, 3).astype(f32), unit_quat()
        if case == 0:  # identity bind pose and pose: the matrix is the translation
            orient, scale, bind_pos, bind_orient = (np.array(v, f32) for v in
                                                    ((0, 0, 0, 1), (1, 1, 1), (0, 0, 0), (0, 0, 0, 1)))
        out.write(fmt(list(pos) + list(orient) + list(scale) + list(bind_pos) + list(bind_orient) +
                      list(skinning(pos, orient, scale, bind_pos, bind_orient))) + '\n')

with open('anim_slerp_cases.txt', 'w') as out:
    for case in range(40):
        a, b = random_pose(), random_pose()
        if case % 4 == 1:  # the far side: slerp takes the other sign
            b = (b[0], (-a[1] * f32(0.8) + unit_quat() * f32(0.2)), b[2])
            b = (b[0], (b[1] / np.linalg.norm(b[1])).astype(f32), b[2])
        if case % 4 == 2:  # nearly equal orientations: the linear branch
            b = (b[0], a[1].copy(), b[2])
        t = f32(rng.uniform(0, 1))
        out.write(fmt(pose_values(a) + pose_values(b) + [t] + pose_values(lerp_pose(a, b, float(t)))) + '\n')

J = 3
binds = [(rng.uniform(-2, 2, 3).astype(f32), unit_quat()) for _ in range(J)]
with open('anim_blend_cases.txt', 'w') as out:
    out.write('%d\n' % J)
    for bind_pos, bind_orient in binds:
        out.write(fmt(list(bind_pos) + list(bind_orient)) + '\n')
    for case in range(12):
        n = 2 + case % 3
        weights = rng.uniform(-0.5, 1.5, n - 1).astype(f32)
        poses = [[random_pose() for _ in range(J)] for _ in range(n)]
        out.write(fmt([n] + list(weights)) + '\n')
        for k in range(n):
            for p in poses[k]:
                out.write(fmt(pose_values(p)) + '\n')
        r = [1.0 if w < 0 else 1.0 - min(float(w), 1.0) for w in weights]
        for j in range(J):
            blended = lerp_pose(poses[n - 2][j], poses[n - 1][j], r[n - 2])
            for k in range(n - 3, -1, -1):
                blended = lerp_pose(poses[k][j], blended, r[k])
            out.write(fmt(skinning(blended[0], blended[1], blended[2], binds[j][0], binds[j][1])) + '\n')
