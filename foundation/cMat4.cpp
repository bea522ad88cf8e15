/*
 * Implements cMat4T's products, inverse, builders, projections and conversions, then instantiates
 * them for float and double. Determinant and Invert share the Minors helper, which expands the
 * matrix by the 2x2 minors of its top and bottom row pairs. Rotation builders defer to cMat3T and
 * embed the result with FromMat3. The At builders add a translation row that keeps the centre
 * fixed. View-projections multiply a ViewMatrix built from an orthonormal frame by Perspective;
 * with row vectors the view applies first.
 */
#include "foundation/cMat4.h"

#include <cmath>

#include "foundation/cAngles.h"
#include "foundation/cBounds.h"
#include "foundation/cQuat.h"

namespace orvex {

/*
================================================================================
Sections
  Products and inverse    product, transpose, determinant, inverse
  Builders                from and to 3x3, translation, rotation, scaling, about a centre
  Projections and view-projections
                          perspective, orthographic, view, cube faces, look-at, Equals
  Conversions and text    ToString, ToQuat, normal matrix, Euler angles
================================================================================
*/

/*
================================================================================
Products and inverse
================================================================================
*/
template <class T>
cMat4T<T> cMat4T<T>::operator*(const cMat4T& b) const {
    // r starts uninitialised; the loops write all sixteen elements, so no zeroing is needed.
    cMat4T r;
    // Row of this dotted with column of b, which gives v · (A · B) = (v · A) · B, so A applies
    // first.
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            r(row, column) = (*this)(row, 0) * b(0, column) + (*this)(row, 1) * b(1, column) +
                             (*this)(row, 2) * b(2, column) + (*this)(row, 3) * b(3, column);
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::Transposed() const {
    cMat4T r;
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++) r(row, column) = (*this)(column, row);
    return r;
}

namespace {

// Laplace expansion by 2x2 minors: those of rows 0 and 1 (s) in the matrix's
// own precision, those of rows 2 and 3 (c) and everything after in double.
template <class T>
struct Minors {
    // 2x2 minors of rows 0 and 1, over the column pairs (0,1), (0,2), (0,3), (1,2), (1,3), (2,3)
    // in that order.
    double s[6];
    // The same column pairs for rows 2 and 3.
    double c[6];
    double det;

    explicit Minors(const T* a) {
        // Each top minor is computed and rounded in T before widening, so for float these carry
        // float rounding while c does not.
        s[0] = T(a[0] * a[5] - a[1] * a[4]);
        s[1] = T(a[0] * a[6] - a[2] * a[4]);
        s[2] = T(a[0] * a[7] - a[3] * a[4]);
        s[3] = T(a[1] * a[6] - a[2] * a[5]);
        s[4] = T(a[1] * a[7] - a[3] * a[5]);
        s[5] = T(a[2] * a[7] - a[3] * a[6]);
        // Rows 2 and 3 are widened first, so the c minors are formed in double for either T.
        const double a8 = a[8], a9 = a[9], a10 = a[10], a11 = a[11];
        const double a12 = a[12], a13 = a[13], a14 = a[14], a15 = a[15];
        c[0] = a8 * a13 - a9 * a12;
        c[1] = a8 * a14 - a10 * a12;
        c[2] = a8 * a15 - a11 * a12;
        c[3] = a9 * a14 - a10 * a13;
        c[4] = a9 * a15 - a11 * a13;
        c[5] = a10 * a15 - a11 * a14;
        // Each top minor times the bottom minor of the complementary column pair (index 5 − i),
        // signed + − + + − +. Identity: s[0] = 1, c[5] = 1, all other products 0, det 1.
        det = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

template <class T>
T cMat4T<T>::Determinant() const {
    // The double determinant is narrowed to T only here.
    return T(Minors<T>(m).det);
}

template <class T>
bool cMat4T<T>::Invert(const cMat4T& src, cMat4T* dst) {
    // One set of minors serves both the singularity test and every cofactor.
    Minors<T> minors(src.m);
    // The same float-level cMath::MatrixInvertEpsilon threshold applies to dMat4 too.
    if (std::fabs(minors.det) <= double(cMath::MatrixInvertEpsilon)) return false;
    const double* s = minors.s;
    const double* c = minors.c;
    double a[16];
    // Widening src keeps every cofactor product in double.
    for (int i = 0; i < 16; i++) a[i] = src.m[i];
    // Entries in columns 0 and 1 combine rows 1 and 0 with the bottom minors c; entries in columns
    // 2 and 3 combine rows 3 and 2 with the top minors s. Each entry is the cofactor at the
    // transposed position.
    const double adjugate[16] = {
        a[5] * c[5] - a[6] * c[4] + a[7] * c[3],    -a[1] * c[5] + a[2] * c[4] - a[3] * c[3],
        a[13] * s[5] - a[14] * s[4] + a[15] * s[3], -a[9] * s[5] + a[10] * s[4] - a[11] * s[3],
        -a[4] * c[5] + a[6] * c[2] - a[7] * c[1],   a[0] * c[5] - a[2] * c[2] + a[3] * c[1],
        -a[12] * s[5] + a[14] * s[2] - a[15] * s[1], a[8] * s[5] - a[10] * s[2] + a[11] * s[1],
        a[4] * c[4] - a[5] * c[2] + a[7] * c[0],    -a[0] * c[4] + a[1] * c[2] - a[3] * c[0],
        a[12] * s[4] - a[13] * s[2] + a[15] * s[0], -a[8] * s[4] + a[9] * s[2] - a[11] * s[0],
        -a[4] * c[3] + a[5] * c[1] - a[6] * c[0],   a[0] * c[3] - a[1] * c[1] + a[2] * c[0],
        -a[12] * s[3] + a[13] * s[1] - a[14] * s[0], a[8] * s[3] - a[9] * s[1] + a[10] * s[0],
    };
    // One division, then sixteen multiplications.
    double inverseDet = 1.0 / minors.det;
    // Narrowing to T happens once per element, at the very end.
    for (int i = 0; i < 16; i++) dst->m[i] = T(adjugate[i] * inverseDet);  // src fully read: dst may be src
    return true;
}

/*
================================================================================
Builders
================================================================================
*/
template <class T>
cMat4T<T> cMat4T<T>::FromMat3(const cMat3T<T>& r) {
    // The 3x3 rows fill rows 0..2 with column 3 zero; row 3 is (0, 0, 0, 1), so there is no
    // translation.
    return cMat4T(r.m[0], r.m[1], r.m[2], 0, r.m[3], r.m[4], r.m[5], 0, r.m[6], r.m[7], r.m[8], 0, 0, 0, 0, 1);
}

template <class T>
cMat3T<T> cMat4T<T>::GetMat3() const {
    // Leaves out the projective column (m3, m7, m11) and the translation row.
    return cMat3T<T>(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
}

template <class T>
cMat4T<T> cMat4T<T>::Translation(T x, T y) {
    return Translation(x, y, T(0));
}

template <class T>
cMat4T<T> cMat4T<T>::Translation(T x, T y, T z) {
    // Row vectors multiply on the left, so (x, y, z, 1) · M adds m12..m14; the translation belongs
    // in row 3.
    cMat4T r = Identity;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::Translation(const cVec2T<T>& t) {
    return Translation(t.x, t.y, T(0));
}

template <class T>
cMat4T<T> cMat4T<T>::Translation(const cVec3T<T>& t) {
    return Translation(t.x, t.y, t.z);
}

template <class T>
cMat4T<T> cMat4T<T>::RotationX(T degrees) {
    return FromMat3(cMat3T<T>::RotationX(degrees));
}

template <class T>
cMat4T<T> cMat4T<T>::RotationY(T degrees) {
    return FromMat3(cMat3T<T>::RotationY(degrees));
}

template <class T>
cMat4T<T> cMat4T<T>::RotationZ(T degrees) {
    return FromMat3(cMat3T<T>::RotationZ(degrees));
}

template <class T>
cMat4T<T> cMat4T<T>::RotationXYZ(T pitch, T yaw, T roll) {
    return FromMat3(cMat3T<T>::RotationXYZ(pitch, yaw, roll));
}

template <class T>
cMat4T<T> cMat4T<T>::EulerZYX(T a, T b, T c) {
    return FromMat3(cMat3T<T>::EulerZYX(a, b, c));
}

template <class T>
cMat4T<T> cMat4T<T>::Rotation(const cVec3T<T>& axis, T degrees) {
    return FromMat3(cMat3T<T>::Rotation(axis, degrees));
}

template <class T>
cMat4T<T> cMat4T<T>::RotationAt(const cVec2T<T>& center, T degrees) {
    // A 2D turn is a turn about Z through (center.x, center.y, 0).
    return RotationAt(cVec3T<T>(center.x, center.y, 0), cVec3T<T>::AxisZ, degrees);
}

template <class T>
cMat4T<T> cMat4T<T>::RotationAt(const cVec3T<T>& center, const cVec3T<T>& axis, T degrees) {
    cMat3T<T> rotation = cMat3T<T>::Rotation(axis, degrees);
    cMat4T r = FromMat3(rotation);
    // From p' = p · R + t and center' = center. Example: 90° about Z maps (1,0,0) to (0,1,0), so t
    // = (1,−1,0), and (0,1,0) + t returns (1,0,0).
    cVec3T<T> t = center - center * rotation;  // keeps center fixed
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::Scaling(T s) {
    return Scaling(s, s, s);
}

template <class T>
cMat4T<T> cMat4T<T>::Scaling(T sx, T sy) {
    return Scaling(sx, sy, T(1));
}

template <class T>
cMat4T<T> cMat4T<T>::Scaling(T sx, T sy, T sz) {
    return cMat4T(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
}

template <class T>
cMat4T<T> cMat4T<T>::Scaling(const cVec2T<T>& s) {
    return Scaling(s.x, s.y, T(1));
}

template <class T>
cMat4T<T> cMat4T<T>::Scaling(const cVec3T<T>& s) {
    return Scaling(s.x, s.y, s.z);
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(T x, T y, T s) {
    return ScalingAt(cVec3T<T>(x, y, 0), cVec3T<T>(s, s, 1));
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(T x, T y, T sx, T sy) {
    return ScalingAt(cVec3T<T>(x, y, 0), cVec3T<T>(sx, sy, 1));
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(const cVec2T<T>& center, T s) {
    return ScalingAt(cVec3T<T>(center.x, center.y, 0), cVec3T<T>(s, s, 1));
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(const cVec2T<T>& center, T sx, T sy) {
    return ScalingAt(cVec3T<T>(center.x, center.y, 0), cVec3T<T>(sx, sy, 1));
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(const cVec2T<T>& center, const cVec2T<T>& s) {
    return ScalingAt(cVec3T<T>(center.x, center.y, 0), cVec3T<T>(s.x, s.y, 1));
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(const cVec3T<T>& center, T s) {
    return ScalingAt(center, cVec3T<T>(s, s, s));
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(const cVec3T<T>& center, T sx, T sy, T sz) {
    return ScalingAt(center, cVec3T<T>(sx, sy, sz));
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(const cVec3T<T>& center, const cVec3T<T>& s) {
    cMat4T r = Scaling(s);
    // The same fixed-point rule for a diagonal scale: c·s + t = c gives t = c(1 − s). Centre x 2,
    // scale 3: t = −4, and 2·3 − 4 = 2.
    r.m[12] = center.x * (1 - s.x);
    r.m[13] = center.y * (1 - s.y);
    r.m[14] = center.z * (1 - s.z);
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::ScalingAt(const cVec3T<T>& center, const cVec3T<T>& n, T k) {
    // I + g·n nᵀ scales the n component by 1 + g = k and leaves perpendicular directions
    // unchanged; n must be unit. Example: n = (0,0,1), k = 2 gives diag(1,1,2).
    T g = k - 1;
    T d = center.Dot(n);
    cMat4T r = Identity;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r(i, j) = (i == j ? T(1) : T(0)) + g * n[i] * n[j];
    // center · (I + g nnᵀ) = center + g·d·n, so subtracting g·d·n brings back every point on the
    // plane through center normal to n.
    r.m[12] = -g * d * n.x;
    r.m[13] = -g * d * n.y;
    r.m[14] = -g * d * n.z;
    return r;
}

/*
================================================================================
Projections and view-projections
================================================================================
*/
template <class T>
cMat4T<T> cMat4T<T>::Perspective(T fovY, T aspect, T zNear, T zFar) {
    // m0 and m5 divide by the half-angle tangent so that the frustum edges land on clip ±1. With
    // fovY 90, t = 1, m5 = 1 and m0 = 1/aspect.
    T t = std::tan(fovY * T(cMath::RadsPerDeg) * T(0.5));
    cMat4T r = Zero;
    r.m[0] = 1 / (aspect * t);
    r.m[5] = 1 / t;
    // With m11 = −1, w = −z. Example: near 1, far 3 gives m10 = −2 and m14 = −3. At z = −1: (2 −
    // 3)/1 = −1. At z = −3: (6 − 3)/3 = 1.
    r.m[10] = (zNear + zFar) / (zNear - zFar);
    r.m[11] = -1;
    r.m[14] = 2 * zNear * zFar / (zNear - zFar);
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::PerspectiveInf(T fovY, T aspect, T zNear) {
    const T epsilon = T(cMath::Epsilon);
    // Called only to fill m0, m5 and m11; m10 and m14 are overwritten, so this far value never
    // matters.
    cMat4T r = Perspective(fovY, aspect, zNear, zNear + 1);
    // Depth (z·m10 + m14)/(−z) tends to −m10 = 1 − ε as z → −∞. At z = −zNear it is (1 − ε) + (ε −
    // 2) = −1, as before.
    r.m[10] = epsilon - 1;
    r.m[14] = (epsilon - 2) * zNear;
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::Ortho(T width, T height, T zNear, T zFar) {
    cMat4T r = Zero;
    // Centred: x from −width/2 to width/2 maps to −1..1.
    r.m[0] = 2 / width;
    r.m[5] = 2 / height;
    // Depth is (z + zNear)/(zNear − zFar). Near 1, far 11: m10 = m14 = −0.1, so z = −1 gives 0 and
    // z = −11 gives 1.1 − 0.1 = 1.
    r.m[10] = 1 / (zNear - zFar);
    r.m[14] = zNear / (zNear - zFar);
    r.m[15] = 1;
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::Ortho(T left, T right, T bottom, T top, T zNear, T zFar) {
    cMat4T r = Zero;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = 1 / (zNear - zFar);
    // Moves left to −1 and right to +1. Left 0, right 4: m0 = 0.5, m12 = −1, so x = 4 maps to 1.
    r.m[12] = (left + right) / (left - right);
    r.m[13] = (bottom + top) / (bottom - top);
    r.m[14] = zNear / (zNear - zFar);
    r.m[15] = 1;
    return r;
}

template <class T>
cMat4T<T> cMat4T<T>::Ortho(const cBounds& box) {
    // The camera looks down −z, so the box's Max.z face is the nearer one; negating turns the
    // faces into the positive distances Ortho expects.
    return Ortho(T(box.Min.x), T(box.Max.x), T(box.Min.y), T(box.Max.y), -T(box.Max.z), -T(box.Min.z));
}

namespace {

// The view matrix of a position and an orthonormal frame.
template <class T>
cMat4T<T> ViewMatrix(const cVec3T<T>& p, const cVec3T<T>& right, const cVec3T<T>& up, const cVec3T<T>& forward) {
    // Columns right, up and −forward project a world vector onto the frame. The last row subtracts
    // p's projections, so p itself maps to the origin.
    return cMat4T<T>(right.x, up.x, -forward.x, 0,  //
                     right.y, up.y, -forward.y, 0,  //
                     right.z, up.z, -forward.z, 0,  //
                     -right.Dot(p), -up.Dot(p), forward.Dot(p), 1);
}

// Face orientations, rows right, up, -forward.
template <class T>
const cMat3T<T>* CubeOrientations(bool gl) {
    // Function-local statics, built once per T. GL face k looks along axis k/2, positive for even
    // k. Each DX face is the GL face of the same index with forward and right negated and up kept.
    static const cMat3T<T> orientGL[6] = {
        cMat3T<T>::FromVectors({1, 0, 0}, {0, 0, -1}, {0, -1, 0}),
        cMat3T<T>::FromVectors({-1, 0, 0}, {0, 0, 1}, {0, -1, 0}),
        cMat3T<T>::FromVectors({0, 1, 0}, {1, 0, 0}, {0, 0, 1}),
        cMat3T<T>::FromVectors({0, -1, 0}, {1, 0, 0}, {0, 0, -1}),
        cMat3T<T>::FromVectors({0, 0, 1}, {1, 0, 0}, {0, -1, 0}),
        cMat3T<T>::FromVectors({0, 0, -1}, {-1, 0, 0}, {0, -1, 0}),
    };
    static const cMat3T<T> orientDX[6] = {
        cMat3T<T>::FromVectors({-1, 0, 0}, {0, 0, 1}, {0, -1, 0}),
        cMat3T<T>::FromVectors({1, 0, 0}, {0, 0, -1}, {0, -1, 0}),
        cMat3T<T>::FromVectors({0, -1, 0}, {-1, 0, 0}, {0, 0, 1}),
        cMat3T<T>::FromVectors({0, 1, 0}, {-1, 0, 0}, {0, 0, -1}),
        cMat3T<T>::FromVectors({0, 0, -1}, {-1, 0, 0}, {0, -1, 0}),
        cMat3T<T>::FromVectors({0, 0, 1}, {1, 0, 0}, {0, -1, 0}),
    };
    return gl ? orientGL : orientDX;
}

}  // namespace

template <class T>
cMat4T<T> cMat4T<T>::CubeViewProjection(const cVec3T<T>& position, int face, T zFar, bool gl) {
    if (face < 0 || face > 5) return Zero;  // no such face: never read past the tables
    cVec3T<T> forward, right, up;
    // ToVectors negates row 2 back, so forward comes out as the first FromVectors argument in the
    // table.
    CubeOrientations<T>(gl)[face].ToVectors(&forward, &right, &up);
    // A square 90° frustum covers exactly one face of the cube around position.
    return ViewMatrix(position, right, up, forward) * Perspective(90, 1, T(0.01f), zFar);
}

template <class T>
cMat4T<T> cMat4T<T>::LookAtViewProjection(const cVec3T<T>& eye, const cVec3T<T>& target, T fovY, T aspect,
                                          T zNear, T zFar) {
    cVec3T<T> forward = (target - eye).Normalized();
    // right = forward × Y and up = right × forward form a right-handed frame whose up leans toward
    // +Y.
    cVec3T<T> right = forward.Cross(cVec3T<T>::AxisY).Normalized();
    cVec3T<T> up = right.Cross(forward).Normalized();
    return ViewMatrix(eye, right, up, forward) * Perspective(fovY, aspect, zNear, zFar);
}

template <class T>
bool cMat4T<T>::Equals(const cMat4T& a, const cMat4T& b, T tolerance) {
    for (int i = 0; i < 16; i++)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance) return false;
    return true;
}

/*
================================================================================
Conversions and text
================================================================================
*/
template <class T>
cStr cMat4T<T>::ToString(int decimals) const {
    return cStr::ToString(m, 16, decimals, " ");
}

template <>
cQuat cMat4::ToQuat() const {
    // A float-only specialisation; dMat4 has no ToQuat.
    return GetMat3().ToQuat();
}

template <class T>
cMat3T<T> cMat4T<T>::ToNormalMatrix() const {
    cMat3T<T> r = GetMat3();
    // Inverting in place is allowed because dst may be src. Inverse transpose keeps normals
    // perpendicular under non-uniform scale: Scaling(2,1,1) gives diag(0.5,1,1).
    if (!cMat3T<T>::Invert(r, &r)) return cMat3T<T>::Identity;
    return r.Transposed();
}

template <class T>
void cMat4T<T>::SetRotation(const cAngles& a) {
    // cAngles::ToMat3 yields a float matrix, converted to T element by element.
    cMat3T<T> r(a.ToMat3());
    for (int row = 0; row < 3; row++) {
        // Row 3 is never written, which keeps the translation; column 3 of rows 0..2 and m15 reset
        // the projective column.
        for (int column = 0; column < 3; column++) (*this)(row, column) = r(row, column);
        (*this)(row, 3) = 0;
    }
    m[15] = 1;
}

template <class T>
cAngles cMat4T<T>::GetRotation() const {
    // For a matrix set by SetRotation this returns the angles back through cMat3T::ToAngles.
    return GetMat3().ToAngles();
}

// Explicit instantiation compiles every member defined here for float and double; other element
// types would not link.
template class cMat4T<float>;
template class cMat4T<double>;

}  // namespace orvex
