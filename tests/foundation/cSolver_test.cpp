/*
 * Checks cSolver's polynomial root finders, the 3×3 eigen solver, plane fitting and the
 * point-in-polygon test. The quadratic results follow the stable form q = -0.5 (b ± s), with the
 * sign taken from b, and roots q / a and c / q. The cubic results are checked against 300 rows of
 * a reference table read from the test source tree.
 */
#include "foundation/cSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace orvex;

TEST(cSolverQuadratic, ResultCodes) {
    struct Case {
        float a, b, c;
        int code;
        float r0, r1;
    } cases[] = {
        {1, -3, 2, 2, 2, 1}, {1, 2, 5, 0, -1, 2}, {1, -2, 1, 1, 1, 0}, {0, 2, -4, -1, 2, 0},
        {2, 4, -6, 2, -3, 1},  // b > 0: q = -0.5 (b + s)
    };
    // Codes: 2 for two real roots, 1 for a double root, 0 for a complex pair (real part first,
    // then imaginary part: 1, 2, 5 gives -1 ± 2i), and -1 for a linear equation. For 1, -3, 2: s =
    // 1, q = 2, so the roots come as 2 and then 1.
    for (const Case& c : cases) {
        float roots[2] = {99, 99};
        EXPECT_EQ(cSolver::GetRoots2(c.a, c.b, c.c, roots), c.code);
        EXPECT_FLOAT_EQ(roots[0], c.r0);
        // roots[1] has a value only for codes 2 and 0; for code 0 it holds the imaginary part.
        if (c.code == 2 || c.code == 0) {
            EXPECT_FLOAT_EQ(roots[1], c.r1);
        }
    }
    float untouched[2] = {99, 99};
    // -2 means no solution (a constant that is not zero) and -3 means every x solves it; neither
    // writes to the roots.
    EXPECT_EQ(cSolver::GetRoots2(0, 0, 5, untouched), -2);
    EXPECT_EQ(cSolver::GetRoots2(0, 0, 0, untouched), -3);
    EXPECT_EQ(untouched[0], 99.0f);
}

TEST(cSolverQuadratic, LowestPositiveRoot) {
    float root = -1;
    EXPECT_TRUE(cSolver::GetLowestPositiveRoot2(1, -3, 2, 10, &root));
    EXPECT_EQ(root, 1.0f);
    EXPECT_TRUE(cSolver::GetLowestPositiveRoot2(1, -3, 2, 1.5f, &root));
    EXPECT_EQ(root, 1.0f);
    root = -1;
    // The bound is strict, so the root 1 is rejected for a bound of 1 and the output stays -1.
    EXPECT_FALSE(cSolver::GetLowestPositiveRoot2(1, -3, 2, 1, &root));  // both bounds strict
    EXPECT_EQ(root, -1.0f);
    EXPECT_TRUE(cSolver::GetLowestPositiveRoot2(1, 1, -2, 5, &root));  // roots -2 and 1
    EXPECT_EQ(root, 1.0f);
    // A linear case with root -1 and a case with no real roots both give false.
    EXPECT_FALSE(cSolver::GetLowestPositiveRoot2(0, 1, 1, 5, &root));
    EXPECT_FALSE(cSolver::GetLowestPositiveRoot2(1, 0, 1, 5, &root));
}

TEST(cSolverCubic, NamedCases) {
    float roots[3] = {0, 0, 0};
    // The arguments are a, b, c of x³ + a x² + b x + c; (x-1)(x-2)(x-3) comes back as 1, 3, 2.
    EXPECT_EQ(cSolver::GetRoots3(-6, 11, -6, roots), 3);
    EXPECT_NEAR(roots[0], 1, 1e-5f);
    EXPECT_NEAR(roots[1], 3, 1e-5f);
    EXPECT_NEAR(roots[2], 2, 1e-5f);
    // x³ - 1 has one real root; roots[1] and roots[2] hold the real and imaginary parts of the
    // complex pair -0.5 ± 0.866i.
    EXPECT_EQ(cSolver::GetRoots3(0, 0, -1, roots), 1);
    EXPECT_NEAR(roots[0], 1, 1e-6f);
    EXPECT_NEAR(roots[1], -0.5f, 1e-6f);
    EXPECT_NEAR(roots[2], 0.8660254f, 1e-6f);
    // (x - 2)^3: the triple root gives -a/3 three times, no 0/0.
    EXPECT_EQ(cSolver::GetRoots3(-6, 12, -8, roots), 3);
    for (float r : roots) EXPECT_EQ(r, 2.0f);
}

TEST(cSolverCubic, MatchesReferenceTable) {
    std::string path = std::string(ORVEX_TEST_SOURCE_DIR) + "/foundation/data/cubic_roots.txt";
    FILE* file = fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    float a, b, c, r[3];
    int count, rows = 0;
    // Reading stops at the first row that does not yield all seven fields, so the row count checks
    // that the whole table was read.
    while (fscanf(file, "%f %f %f %d %f %f %f", &a, &b, &c, &count, &r[0], &r[1], &r[2]) == 7) {
        float roots[3];
        ASSERT_EQ(cSolver::GetRoots3(a, b, c, roots), count) << "row " << rows;
        // Three real roots are sorted before the comparison; one-root rows keep the real root,
        // real part, imaginary part order.
        if (count == 3) std::sort(roots, roots + 3);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(roots[i], r[i], 2e-3f * std::max(1.0f, std::fabs(r[i]))) << "row " << rows << " root " << i;
        rows++;
    }
    fclose(file);
    EXPECT_EQ(rows, 300);
}

TEST(cSolverEigen, DiagonalAndSymmetric) {
    float values[3];
    cVec3 vectors[3];
    ASSERT_TRUE(cSolver::EigenSolve(cMat3::Scaling(1, 2, 3), values, vectors));
    // The eigenvalues come in the cubic solver's order 1, 3, 2, and only the vector for 3 is
    // found, along z.
    EXPECT_NEAR(values[0], 1, 1e-5f);
    EXPECT_NEAR(values[1], 3, 1e-5f);
    EXPECT_NEAR(values[2], 2, 1e-5f);
    EXPECT_NEAR(vectors[1].z, 1, 1e-5f);
    EXPECT_EQ(vectors[0], cVec3::Zero);  // the third row of the product vanishes
    EXPECT_EQ(vectors[2], cVec3::Zero);
    // A full symmetric matrix: every found vector satisfies M v = λ v.
    cMat3 m(4, 1, 2, 1, 3, 0.5f, 2, 0.5f, 5);
    ASSERT_TRUE(cSolver::EigenSolve(m, values, vectors));
    for (int i = 0; i < 3; i++) {
        if (vectors[i].LengthSq() == 0) continue;
        // The row vector is multiplied by the matrix; for a symmetric matrix this equals M v, and
        // zero vectors, for which nothing was found, are skipped.
        cVec3 mv = vectors[i] * m;
        EXPECT_NEAR(mv.Distance(vectors[i] * values[i]), 0, 1e-3f) << i;
    }
    // Both outputs may be null.
    EXPECT_TRUE(cSolver::EigenSolve(m, nullptr, nullptr));
}

TEST(cSolverFitting, ApproximatePoints) {
    cVec3 center, normal;
    const cVec3 quad[4] = {{0, 0, 5}, {2, 0, 5}, {2, 3, 5}, {0, 3, 5}};
    EXPECT_TRUE(cSolver::ApproximatePoints(quad, 4, &center, &normal, 0.01f));
    EXPECT_EQ(normal, cVec3::AxisZ);
    // For the 2×3 rectangle in the plane z = 5 the centre is the mean of the corners and the
    // normal is exactly AxisZ.
    EXPECT_EQ(center, cVec3(1, 1.5f, 5));
    // Two points are too few; the call fails and sets the normal to zero.
    EXPECT_FALSE(cSolver::ApproximatePoints(quad, 2, &center, &normal, 0.01f));
    EXPECT_EQ(normal, cVec3::Zero);
    // A tilted plane through the points: the fitted normal is perpendicular to it.
    cVec3 n = cVec3(1, 2, 3).Normalized();
    cVec3 u = n.ToPerp(), v = n.Cross(u);
    cVec3 points[12];
    // The 4×3 grid has spacing 1 along u and 1.5 along v and lies 2 units along n, so every point
    // is on a plane with normal n.
    for (int i = 0; i < 12; i++) points[i] = u * float(i % 4) + v * float(i / 4) * 1.5f + n * 2.0f;
    ASSERT_TRUE(cSolver::ApproximatePoints(points, 12, &center, &normal, 0.01f));
    // The sign of the fitted normal is not fixed, so only its alignment with n is checked.
    EXPECT_NEAR(std::fabs(normal.Dot(n)), 1, 1e-3f);
    // No eigenvector found for the least spread: failure, not a zero normal reported as a fit.
    const cVec3 diagonalSpread[4] = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    bool fitted = cSolver::ApproximatePoints(diagonalSpread, 4, &center, &normal, 0.01f);
    // Both outcomes are accepted, but a success must come with a unit normal.
    if (fitted) {
        EXPECT_NEAR(normal.Length(), 1, 1e-5f);
    } else {
        EXPECT_EQ(normal, cVec3::Zero);
    }
}

TEST(cSolverPolygon, HalfOpenEdges) {
    cList<cVec2> square;
    for (const cVec2& p : {cVec2(0, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0, 1)}) square.Add(p);
    EXPECT_TRUE(cSolver::PointInPolygon(square, cVec2(0.5f, 0.5f)));
    // The edges are half-open: a point on the bottom edge is outside and a point on the top edge
    // is inside.
    EXPECT_FALSE(cSolver::PointInPolygon(square, cVec2(0.5f, 0)));  // bottom edge out
    EXPECT_TRUE(cSolver::PointInPolygon(square, cVec2(0.5f, 1)));   // top edge in
    EXPECT_FALSE(cSolver::PointInPolygon(square, cVec2(1.5f, 0.5f)));
    cList<cVec2> reversed;
    for (int i = square.Count() - 1; i >= 0; i--) reversed.Add(square[i]);
    // The winding order does not change the result.
    EXPECT_TRUE(cSolver::PointInPolygon(reversed, cVec2(0.5f, 0.5f)));
    cList<cVec2> empty;
    // The empty polygon and the one-vertex polygon report no point as inside.
    EXPECT_FALSE(cSolver::PointInPolygon(empty, cVec2(0, 0)));
    cList<cVec2> one;
    one.Add(cVec2(0, 0));
    EXPECT_FALSE(cSolver::PointInPolygon(one, cVec2(0, 0)));
}
