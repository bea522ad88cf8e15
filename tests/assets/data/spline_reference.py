# Reference values for the spline tests, worked out with numpy independently of
# the engine: arc lengths by 1e5 chord samples, Bezier derivatives from the
# polynomial, closest points by brute force over 2e6 samples.
import numpy as np

P = np.array([[0, 0, 0], [1, 2, 0], [3, 2, 1], [4, 0, 0]], dtype=np.float64)


def bezier(u):
    u = np.asarray(u, dtype=np.float64)[..., None]
    v = 1 - u
    return v**3 * P[0] + 3 * u * v**2 * P[1] + 3 * u**2 * v * P[2] + u**3 * P[3]


def length(u0, u1, n=100000):
    pts = bezier(np.linspace(u0, u1, n + 1))
    return np.linalg.norm(np.diff(pts, axis=0), axis=1).sum()


def derivative(u):
    c = [np.polyder(np.polyfit(np.linspace(0, 1, 4), bezier(np.linspace(0, 1, 4))[:, k], 3)) for k in range(3)]
    return [np.polyval(c[k], u) for k in range(3)]


def closest(p, n=2000000):
    u = np.linspace(0, 1, n + 1)
    d = np.linalg.norm(bezier(u) - np.asarray(p, dtype=np.float64), axis=1) ** 2
    i = np.argmin(d)
    return u[i], d[i]


print("length(0,1) = %.6f" % length(0, 1))
print("length(0,0.5) = %.6f" % length(0, 0.5))
for u in (0.0, 0.3, 1.0):
    print("derivative(%.1f) = %.6f %.6f %.6f" % ((u,) + tuple(derivative(u))))
for p in ((2, 3, 0), (0.5, -1, 0), (5, 1, 0.5), (2, 1, 2)):
    u, d = closest(p)
    print("closest(%s) = u %.6f distSq %.6f" % (p, u, d))
