/*
 * Solves quadratics and cubics in closed form and builds on the cubic: EigenSolve takes the roots
 * of a matrix's characteristic cubic, and ApproximatePoints takes an eigenvector of the points'
 * scatter as the plane normal. PointInPolygon is a separate crossing test.
 */
#include "foundation/cSolver.h"

#include <cmath>

#include "foundation/cBounds.h"

namespace orvex {

/*
================================================================================
Roots
================================================================================
*/
namespace {

// The numerically stable q of the quadratic formula.
float StableQ(float b, float sqrtD) { return b >= 0 ? -0.5f * (b + sqrtD) : -0.5f * (b - sqrtD); }

}  // namespace

int cSolver::GetRoots2(float a, float b, float c, float* roots) {
    if (a == 0) {
        if (b != 0) {
            roots[0] = -c / b;
            return -1;
        }
        return c == 0 ? -3 : -2;
    }
    float d = -4 * a * c + b * b;
    if (d == 0) {
        roots[0] = -b / (a + a);
        return 1;
    }
    if (d < 0) {
        roots[0] = (-b) * (0.5f / a);
        roots[1] = (0.5f / a) * std::sqrt(-d);
        return 0;
    }
    // Example: a 1, b -3, c 2 give d 1 and q 2, so the roots are 2 and 1. c/q is the second root
    // because the product of the roots is c/a, which avoids subtracting near-equal values.
    float q = StableQ(b, std::sqrt(d));
    roots[0] = q / a;
    roots[1] = c / q;
    return 2;
}

bool cSolver::GetLowestPositiveRoot2(float a, float b, float c, float maxRoot, float* root) {
    float roots[2];
    int kind = GetRoots2(a, b, c, roots);
    // A double root fills both slots, so the checks below treat it as one root.
    if (kind == 1) {
        roots[1] = roots[0];
    } else if (kind != 2) {
        return false;  // linear, no solution, or a complex pair
    }
    float low = roots[0] > roots[1] ? roots[1] : roots[0];
    float high = roots[0] > roots[1] ? roots[0] : roots[1];
    if (0 < low && low < maxRoot) {
        *root = low;
        return true;
    }
    if (0 < high && high < maxRoot) {
        *root = high;
        return true;
    }
    return false;
}

int cSolver::GetRoots3(float a, float b, float c, float* roots) {
    float q = (a * a - 3 * b) / 9;
    float r = (27 * c + a * (2 * a * a - 9 * b)) / 54;
    float qCubed = q * q * q;
    float aThird = a / 3;
    // q³ >= r² means three real roots, found in trigonometric form. Example: a -6, b 11, c -6 give
    // q 1/3, r 0 and theta π/2, so the roots are 1, 3, 2 in that order.
    if (qCubed >= r * r) {
        if (q == 0) {  // triple root (r is 0 too): every angle gives -a/3, so skip the 0/0
            roots[0] = roots[1] = roots[2] = -aThird;
            return 3;
        }
        float ratio = r / std::sqrt(qCubed);
        float theta = cMath::ClampedAcos(ratio);
        float k = -2 * std::sqrt(q);
        roots[0] = k * std::cos(theta / 3) - aThird;
        roots[1] = k * std::cos((theta + cMath::TwoPi) / 3) - aThird;
        roots[2] = k * std::cos((theta - cMath::TwoPi) / 3) - aThird;
        return 3;
    }
    // One real root: A takes the sign opposite to r and B = q/A. roots[1] is the real part of the
    // other two, which form a double root when A equals B.
    float t = std::pow(std::fabs(r) + std::sqrt(r * r - qCubed), 0.33333334f);
    float bigA = r >= 0 ? -t : t;
    float bigB = bigA != 0 ? q / bigA : 0.0f;
    roots[0] = (bigA + bigB) - aThird;
    roots[1] = -0.5f * (bigA + bigB) - aThird;
    float imaginary = std::fabs(bigA - bigB) * 0.8660254f;
    if (imaginary == 0) return 2;
    roots[2] = imaginary;
    return 1;
}

/*
================================================================================
Eigen decomposition and plane fitting
================================================================================
*/
bool cSolver::EigenSolve(const cMat3& m, float* values, cVec3* vectors) {
    const float m00 = m(0, 0), m01 = m(0, 1), m02 = m(0, 2);
    const float m10 = m(1, 0), m11 = m(1, 1), m12 = m(1, 2);
    const float m20 = m(2, 0), m21 = m(2, 1), m22 = m(2, 2);
    float trace = m00 + m11 + m22;
    float s = m00 * m22 + m00 * m11 + m22 * m11 - m12 * m21 - m01 * m10 - m02 * m20;
    float det = m01 * m12 * m20 + m00 * m11 * m22 - m00 * m12 * m21 - m01 * m10 * m22 + m02 * m10 * m21 -
                m02 * m11 * m20;
    float roots[3];
    // The characteristic cubic is λ³ - tr·λ² + s·λ - det, where s is the sum of the principal 2×2
    // minors.
    if (GetRoots3(-trace, s, -det, roots) != 3) return false;
    if (values)
        for (int i = 0; i < 3; i++) values[i] = roots[i];
    if (vectors) {
        cMat3 squared = m * m;
        for (int i = 0; i < 3; i++) {
            float lambda = roots[i];
            // Only the third row of that matrix is used, so a vector comes out zero when that row
            // vanishes.
            float linear = lambda - trace;
            float constant = lambda * lambda - trace * lambda + s;
            // Third row of M² + (λ - tr)·M + (λ² - tr·λ + s)·I.
            cVec3 v(squared(2, 0) + linear * m20, squared(2, 1) + linear * m21,
                    squared(2, 2) + linear * m22 + constant);
            v.Normalize();
            vectors[i] = v;
        }
    }
    return true;
}

bool cSolver::ApproximatePoints(const cVec3* points, int count, cVec3* center, cVec3* normal, float epsilon) {
    *center = cVec3::Zero;
    *normal = cVec3::Zero;
    // Outputs are zeroed first, so too few points return false with a zero centre and normal.
    if (!points || count < 3) return false;
    cVec3 sum = cVec3::Zero;
    for (int i = 0; i < count; i++) sum += points[i];
    *center = sum * (1.0f / float(count));

    cBounds box = cBounds::FromPoints(points, count);
    // Points flat on an axis within epsilon take that axis as the normal, without the eigen step.
    if (std::fabs(box.Max.x - box.Min.x) <= epsilon) {
        *normal = cVec3::AxisX;
        return true;
    }
    if (std::fabs(box.Max.y - box.Min.y) <= epsilon) {
        *normal = cVec3::AxisY;
        return true;
    }
    if (std::fabs(box.Max.z - box.Min.z) <= epsilon) {
        *normal = cVec3::AxisZ;
        return true;
    }

    cMat3 scatter;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            float sumProducts = 0;
            for (int i = 0; i < count; i++) sumProducts += points[i][r] * points[i][c];
            // n·c·cᵀ - Σp·pᵀ is the negated scatter, so the direction of least spread has the
            // largest eigenvalue.
            scatter(r, c) = float(count) * (*center)[r] * (*center)[c] - sumProducts;
        }
    float values[3];
    cVec3 vectors[3];
    if (!EigenSolve(scatter, values, vectors)) return false;
    // Index of the largest eigenvalue; a tie with values[2] picks 2.
    int largest = values[0] > values[1] ? (values[0] <= values[2] ? 2 : 0) : (values[1] > values[2] ? 1 : 2);
    // A zero (or not finite) vector is no normal: report failure, not a fit.
    float length = vectors[largest].Length();
    if (!(length > 0.5f && std::isfinite(length))) return false;
    *normal = vectors[largest];
    return true;
}

/*
================================================================================
Polygons
================================================================================
*/
bool cSolver::PointInPolygon(const cList<cVec2>& polygon, const cVec2& p) {
    int count = polygon.Count();
    if (count < 2) return false;
    int crossings = 0;
    for (int i = 0; i < count; i++) {
        // The previous vertex wraps to the last, which closes the polygon.
        const cVec2& prev = polygon[i == 0 ? count - 1 : i - 1];
        const cVec2& cur = polygon[i];
        float cross = (cur - prev).Cross(p - prev);
        // An edge counts when p.y lies in its half-open y range and the sign of the cross product,
        // matched to the edge's direction, puts the edge on one fixed side of p; an odd count
        // means inside.
        if ((prev.y < p.y && p.y <= cur.y && cross > 0) || (cur.y < p.y && p.y <= prev.y && cross < 0)) crossings++;
    }
    return (crossings & 1) != 0;
}

}  // namespace orvex
