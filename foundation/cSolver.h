// cSolver: small closed-form numeric problems in float: quadratic and cubic
// roots, eigen decomposition of a symmetric 3x3 matrix, plane fitting and
// point-in-polygon.
#pragma once

#include "foundation/cList.h"
#include "foundation/cMat3.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cSolver
================================================================================
*/
class cSolver {
public:
    // Roots of a·x² + b·x + c = 0. Result codes:
    //   2  two distinct real roots: roots[0] = q/a, roots[1] = c/q (unsorted)
    //   1  one double root in roots[0]
    //   0  complex pair: roots[0] the real part, roots[1] the imaginary part
    //  -1  a = 0, linear: roots[0] = -c/b
    //  -2  a = b = 0, c != 0: no solution (roots untouched)
    //  -3  a = b = c = 0: every x solves (roots untouched)
    static int GetRoots2(float a, float b, float c, float* roots);
    // The smaller root r with 0 < r < maxRoot, else the larger one; false
    // (root untouched) when neither or no real root.
    static bool GetLowestPositiveRoot2(float a, float b, float c, float maxRoot, float* root);
    // Roots of x³ + a·x² + b·x + c = 0. Result codes:
    //   3  three real roots (unsorted, some may coincide)
    //   2  roots[0] a single root, roots[1] a double root
    //   1  roots[0] the real root, roots[1] and roots[2] the real part and the
    //      size of the imaginary part of the complex pair
    static int GetRoots3(float a, float b, float c, float* roots);
    // Eigenvalues (GetRoots3 order) and eigenvectors of a symmetric matrix by
    // Cayley-Hamilton; a vector that comes out zero is stored as zero. False
    // (outputs untouched) unless the characteristic cubic has three real roots.
    static bool EigenSolve(const cMat3& m, float* values, cVec3* vectors);
    // Centre and unit normal of the plane fitting the points (the direction
    // in which they spread least); false with a zero normal for fewer than
    // three points or when no normal is found.
    static bool ApproximatePoints(const cVec3* points, int count, cVec3* center, cVec3* normal, float epsilon);
    // Crossing count of the closed polygon, edges half-open in y.
    static bool PointInPolygon(const cList<cVec2>& polygon, const cVec2& p);
};

}  // namespace orvex
