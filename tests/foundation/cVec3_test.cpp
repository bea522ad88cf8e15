/*
 * Tests cVec3 and dVec3: constants, arithmetic and conversions (including from homogeneous cVec4),
 * clean-up of normals, slerp, random draws, ray and point tests against triangles,
 * direction-to-angle conversion, perpendicular frames, and matrix transforms of points and
 * normals. Many tests loop over tables of cases and stream the input into the failure message.
 * kSeenAtStartUp is built during this file's static initialisation, which shows whether the
 * constants are already set at that point.
 */
#include "foundation/cVec3.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "foundation/cAngles.h"
#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cVec4.h"

using namespace orvex;

static_assert(cVec3::AxisNegZ.z == -1.0f && cVec3::Infinity.y == FLT_MAX, "named vectors are constant-initialised");

namespace {
// A static initialiser of this file reads the statics of another file.
const cVec3 kSeenAtStartUp = cVec3::Infinity + cVec3::AxisNegX * 0.0f;
}  // namespace

TEST(cVec3Statics, Values) {
    // FloatMaxValue in x shows that Infinity was already set when kSeenAtStartUp was built.
    EXPECT_EQ(kSeenAtStartUp.x, cMath::FloatMaxValue);
    EXPECT_EQ(cVec3::Zero, cVec3(0, 0, 0));
    EXPECT_EQ(cVec3::One, cVec3(1, 1, 1));
    EXPECT_EQ(cVec3::AxisX.Cross(cVec3::AxisY), cVec3::AxisZ);  // right-handed
    EXPECT_EQ(cVec3::AxisNegY, cVec3(0, -1, 0));
    EXPECT_EQ(dVec3::Infinity.x, 1.7976931348623157e308);
    EXPECT_EQ(dVec3::AxisNegZ, dVec3(0, 0, -1));
}

TEST(cVec3Ops, ArithmeticConversionAndHomogeneous) {
    cVec3 v(1, 2, 2);
    EXPECT_EQ(v.Length(), 3.0f);
    EXPECT_EQ(v.Dot(cVec3(1, 1, 1)), 5.0f);
    cVec3 zero = cVec3::Zero;
    zero.Normalize();
    EXPECT_EQ(zero, cVec3::Zero);
    EXPECT_EQ(-v * 2.0f + cVec3(2, 4, 4), cVec3::Zero);
    // Min works component by component.
    EXPECT_EQ(cVec3::Min(cVec3(1, 5, -2), cVec3(3, 0, -1)), cVec3(1, 0, -2));
    dVec3 d = cVec3(0.1f, 0, 0);
    // Widening keeps the float's value, so x is double(0.1f), not 0.1.
    EXPECT_EQ(d.x, double(0.1f));
    cVec3 f = dVec3(0.1, 0.2, 0.3);
    EXPECT_EQ(f, cVec3(0.1f, 0.2f, 0.3f));
    cVec3 fromH;
    // Assigning a cVec4 divides by w: (2,4,6) / 2 = (1,2,3).
    fromH = cVec4(2, 4, 6, 2);
    EXPECT_EQ(fromH, cVec3(1, 2, 3));
    dVec3 fromDH;
    fromDH = dVec4(2, 4, 6, 2);
    EXPECT_EQ(fromDH, dVec3(1, 2, 3));
}

TEST(cVec3Normals, FixDegenerateNormal) {
    struct Case {
        cVec3 in;
        cVec3 out;
        bool changed;
    } cases[] = {
        {{0, 0, 0}, {0, 0, -1}, true},    {{0, 0, 5}, {0, 0, 1}, true},      {{0, 0, -1}, {0, 0, -1}, false},
        {{-3, 0, 0}, {-1, 0, 0}, true},   {{0, 2, 0}, {0, 1, 0}, true},      {{0, -0.5f, 0}, {0, -1, 0}, true},
        {{1, 0.2f, 0}, {1, 0, 0}, true},  {{0.3f, -1, 0.1f}, {0, -1, 0}, true}, {{0.5f, 0, 1}, {0, 0, 1}, true},
        {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, false}, {{1, 1, 1}, {1, 0, 0}, true},
    };
    // The table expects a zero vector to become (0,0,-1) and one with a single nonzero component
    // to become the unit axis of its sign. A vector with a component of magnitude 1 snaps to that
    // axis, x first, as (1,1,1) shows; others, such as (0.5,0.5,0), stay and return false.
    for (const Case& c : cases) {
        cVec3 v = c.in;
        EXPECT_EQ(v.FixDegenerateNormal(), c.changed) << c.in.x << " " << c.in.y << " " << c.in.z;
        EXPECT_EQ(v, c.out) << c.in.x << " " << c.in.y << " " << c.in.z;
    }
}

TEST(cVec3Normals, FixDenormals) {
    cVec3 v(0.0005f, 0.9995f, -0.9995f);
    // 0.0005 becomes 0 and 0.9995 becomes 1, while -0.9995 is expected to stay as it is.
    EXPECT_TRUE(v.FixDenormals());
    EXPECT_EQ(v, cVec3(0, 1, -0.9995f));
    cVec3 clean(0.5f, 1, 0);
    EXPECT_TRUE(clean.FixDenormals());  // an exact 0 or 1 still counts as touched
    cVec3 untouched(0.5f, -1, 2);
    // Neither -1 nor 2 counts as touched, so this one returns false.
    EXPECT_FALSE(untouched.FixDenormals());
    // The double twin snaps to 0 only within 1e-6, to 1 within 0.001.
    dVec3 d(0.0005, 1e-7, 1.0005);
    EXPECT_TRUE(d.FixDenormals());
    EXPECT_EQ(d, dVec3(0.0005, 0, 1));
}

TEST(cVec3Interpolation, Slerp) {
    cVec3 a = cVec3::AxisX, b = cVec3::AxisY;
    // t below 0 or above 1 is clamped to the ends.
    EXPECT_EQ(cVec3::Slerp(a, b, -1), a);
    EXPECT_EQ(cVec3::Slerp(a, b, 0), a);
    EXPECT_EQ(cVec3::Slerp(a, b, 1.5f), b);
    cVec3 half = cVec3::Slerp(a, b, 0.5f);
    // Halfway from X to Y is 45°, where both components are √½.
    EXPECT_NEAR(half.x, cMath::Sqrt1Over2, 1e-6f);
    EXPECT_NEAR(half.y, cMath::Sqrt1Over2, 1e-6f);
    cVec3 third = cVec3::Slerp(a, b, 1.0f / 3.0f);
    // A third of 90° is 30°, which is π/6.
    EXPECT_NEAR(third.x, std::cos(cMath::Pi / 6), 1e-6f);
    EXPECT_NEAR(third.y, std::sin(cMath::Pi / 6), 1e-6f);
    cVec3 same(0, 0.6f, 0.8f);
    EXPECT_EQ(cVec3::Slerp(same, same, 0.5f), same);  // the linear branch
    // Opposite directions take the full half turn without dividing by zero.
    cVec3 opposite = cVec3::Slerp(a, -a, 0.5f);
    // Only finiteness is checked here; no direction is expected.
    EXPECT_TRUE(std::isfinite(opposite.x));
    dVec3 dHalf = dVec3::Slerp(dVec3::AxisX, dVec3::AxisY, 0.5);
    EXPECT_NEAR(dHalf.x, std::sqrt(0.5), 1e-7);
}

TEST(cVec3Random, DrawsFromTheGenerator) {
    cMath::Randomize(7);
    float x = cMath::RandRange1(), y = cMath::RandRange1(), z = cMath::RandRange1();
    cMath::Randomize(7);
    EXPECT_EQ(cVec3::RandRange1(), cVec3(x, y, z));
    cMath::Randomize(7);
    EXPECT_EQ(dVec3::RandRange1(), dVec3(x, y, z));
    // Each RandNormal result must have unit length within 1e-6.
    for (int i = 0; i < 200; i++) EXPECT_NEAR(cVec3::RandNormal().Length(), 1.0f, 1e-6f);
    // RandNormal rejects draws outside the unit ball: replay the rule by hand.
    cMath::Randomize(3);
    cVec3 expected;
    for (;;) {
        cVec3 v = cVec3::RandRange1();
        float s = v.LengthSq();
        // Lengths below Epsilon are rejected as well as those above 1, which keeps the division
        // away from zero.
        if (s >= cMath::Epsilon && s <= 1) {
            expected = v / std::sqrt(s);
            break;
        }
    }
    cMath::Randomize(3);
    EXPECT_EQ(cVec3::RandNormal(), expected);
}

TEST(cVec3Triangles, RayTri) {
    const cVec3 c0(0, 0, 0), c1(1, 0, 0), c2(0, 1, 0);  // counter-clockwise seen from +Z
    float u = 0, v = 0, t = 0;
    // The ray drops from height 2: u and v are the weights of c1 and c2 at (0.25,0.5), and t is 2
    // because the direction has unit length.
    EXPECT_TRUE(cVec3::RayTri(cVec3(0.25f, 0.5f, 2), cVec3(0, 0, -1), c0, c1, c2, u, v, t, true));
    EXPECT_EQ(u, 0.25f);
    EXPECT_EQ(v, 0.5f);
    EXPECT_EQ(t, 2.0f);
    // Through a vertex: a hit.
    EXPECT_TRUE(cVec3::RayTri(cVec3(1, 0, 1), cVec3(0, 0, -1), c0, c1, c2, u, v, t, true));
    // At c1 the weight u is 1.
    EXPECT_EQ(u, 1.0f);
    // The triangle behind the origin: t negative, the caller rejects it.
    EXPECT_TRUE(cVec3::RayTri(cVec3(0.1f, 0.1f, -1), cVec3(0, 0, -1), c0, c1, c2, u, v, t, true));
    EXPECT_EQ(t, -1.0f);
    // Parallel to the plane: no hit, nothing written.
    u = v = t = 9;
    EXPECT_FALSE(cVec3::RayTri(cVec3(0, 0, 1), cVec3(1, 0, 0), c0, c1, c2, u, v, t, false));
    EXPECT_EQ(t, 9.0f);
    // Outside the triangle.
    EXPECT_FALSE(cVec3::RayTri(cVec3(0.8f, 0.8f, 1), cVec3(0, 0, -1), c0, c1, c2, u, v, t, false));
    // From below the back face hits only when not culled; weights positive after the division.
    EXPECT_FALSE(cVec3::RayTri(cVec3(0.25f, 0.25f, -1), cVec3(0, 0, 1), c0, c1, c2, u, v, t, true));
    EXPECT_TRUE(cVec3::RayTri(cVec3(0.25f, 0.25f, -1), cVec3(0, 0, 1), c0, c1, c2, u, v, t, false));
    EXPECT_EQ(u, 0.25f);
    EXPECT_EQ(v, 0.25f);
    EXPECT_EQ(t, 1.0f);
    double du, dv, dt;
    EXPECT_TRUE(dVec3::RayTri(dVec3(0.25, 0.5, 2), dVec3(0, 0, -2), dVec3(c0), dVec3(c1), dVec3(c2), du, dv, dt, true));
    EXPECT_EQ(dt, 1.0);  // in units of the direction's length
}

TEST(cVec3Triangles, PointInTriangle) {
    // The cases show that vertex a and the edges ab and ac count as inside, while b, c and the
    // edge bc do not.
    const cVec3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    EXPECT_TRUE(cVec3::PointInTriangle(cVec3(0.5f, 0.5f, 0), a, b, c));
    EXPECT_TRUE(cVec3::PointInTriangle(a, a, b, c));
    EXPECT_TRUE(cVec3::PointInTriangle(cVec3(1, 0, 0), a, b, c));  // on ab
    EXPECT_TRUE(cVec3::PointInTriangle(cVec3(0, 1, 0), a, b, c));  // on ac
    EXPECT_FALSE(cVec3::PointInTriangle(b, a, b, c));
    EXPECT_FALSE(cVec3::PointInTriangle(c, a, b, c));
    EXPECT_FALSE(cVec3::PointInTriangle(cVec3(1, 1, 0), a, b, c));  // midpoint of bc
    EXPECT_FALSE(cVec3::PointInTriangle(cVec3(2, 2, 0), a, b, c));
    EXPECT_FALSE(cVec3::PointInTriangle(cVec3(-0.1f, 0.5f, 0), a, b, c));
    EXPECT_FALSE(cVec3::PointInTriangle(a, a, b, cVec3(4, 0, 0)));  // degenerate: nothing inside
}

TEST(cVec3Text, ToString) {
    EXPECT_STREQ(cVec3(1, 2.5f, -3).ToString(2).Ptr(), "1.00 2.50 -3.00");
    // ToString(0) prints no decimals.
    EXPECT_STREQ(dVec3(1, 2.5, -3).ToString(0).Ptr(), "1 2 -3");
}

TEST(cVec3Frames, ToAngles) {
    struct Case {
        cVec3 direction;
        float pitch, yaw;
    } cases[] = {{{0, 1, 0}, 90, 0}, {{0, 0, -1}, 0, 0}, {{-1, 0, 0}, 0, 90}, {{0, -2, 0}, -90, 0}, {{1, 0, 0}, 0, -90}};
    // +Y gives pitch 90 and -Z gives 0,0, so -Z is forward; -X gives yaw 90 and +X gives yaw -90.
    // (0,-2,0) shows that length does not matter, and roll is always 0.
    for (const Case& c : cases) {
        cAngles a = c.direction.ToAngles();
        EXPECT_NEAR(a.Pitch, c.pitch, 1e-4f);
        EXPECT_NEAR(a.Yaw, c.yaw, 1e-4f);
        EXPECT_EQ(a.Roll, 0.0f);
    }
    // It inverts the forward vector of the angles.
    cVec3 forward = cAngles(25, -130, 0).ToForward();
    cAngles back = forward.ToAngles();
    EXPECT_NEAR(back.Pitch, 25, 1e-3f);
    EXPECT_NEAR(back.Yaw, -130, 1e-3f);
    cAngles fromDouble = dVec3(-1, 0, 0).ToAngles();
    EXPECT_NEAR(fromDouble.Yaw, 90, 1e-4f);
}

TEST(cVec3Frames, ToPerps) {
    struct Case {
        cVec3 v, first, second;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Each axis case fixes the exact pair; ToPerp must equal the first vector of ToPerps.
    for (const Case& c : cases) {
        cVec3 first, second;
        c.v.ToPerps(first, second);
        EXPECT_NEAR(first.Distance(c.first), 0, 1e-6f);
        EXPECT_NEAR(second.Distance(c.second), 0, 1e-6f);
        EXPECT_EQ(c.v.ToPerp(), first);
    }
    cVec3 v(0.3f, -2, 1.7f);
    cVec3 first, second;
    v.ToPerps(first, second);
    // For a general vector both results must be perpendicular to v and to each other, and the
    // first must have unit length.
    EXPECT_NEAR(first.Dot(v), 0, 1e-5f);
    EXPECT_NEAR(second.Dot(v), 0, 1e-5f);
    EXPECT_NEAR(first.Dot(second), 0, 1e-6f);
    EXPECT_NEAR(first.Length(), 1, 1e-6f);
    cVec3::Zero.ToPerps(first, second);  // the pitch of the zero vector is not a number
    EXPECT_TRUE(std::isnan(second.y));
}

TEST(cVec3Transforms, CoordinatesAndNormals) {
    cList<cVec3> points;
    points.Add(cVec3(1, 0, 0));
    points.Add(cVec3(0, 0, -1));
    // The translation moves every point in the list: (1,0,0) + (1,2,3) = (2,2,3).
    cVec3::TransformCoordinate(&points, cMat4::Translation(1, 2, 3));
    EXPECT_EQ(points[0], cVec3(2, 2, 3));
    // A perspective divides by w.
    cVec3 p[1] = {cVec3(0, 0, -100)};
    // The expected depth of 1 holds only after the divide by w.
    cVec3::TransformCoordinate(p, 1, cMat4::Perspective(90, 1, 1, 100));
    EXPECT_NEAR(p[0].z, 1, 1e-6f);
    // w exactly 1 does not divide: an affine map keeps the bits.
    cVec3 q[1] = {cVec3(0.1f, 0.2f, 0.3f)};
    cMat4 scale = cMat4::Scaling(3);
    cVec3::TransformCoordinate(q, 1, scale);
    EXPECT_EQ(q[0], cVec3(0.1f * 3, 0.2f * 3, 0.3f * 3));
    cVec3 n[2] = {cVec3(1, 0, 0), cVec3(0, 2, 0)};
    // The translation leaves normals alone; the 90° turn about Z sends (1,0,0) to (0,1,0) and
    // (0,2,0) to (-2,0,0), keeping its length of 2.
    cVec3::TransformNormal(n, 2, cMat4::RotationZ(90) * cMat4::Translation(5, 5, 5));
    EXPECT_NEAR(n[0].Distance(cVec3(0, 1, 0)), 0, 1e-6f);  // no translation
    EXPECT_NEAR(n[1].Distance(cVec3(-2, 0, 0)), 0, 1e-6f);  // no renormalisation
    // A count of 0 leaves the array untouched even with a zero matrix.
    cVec3::TransformNormal(n, 0, cMat4::Zero);
    EXPECT_NEAR(n[1].x, -2, 1e-6f);
    cList<cVec3> empty;
    // An empty list has nothing to transform; the call must simply return.
    cVec3::TransformCoordinate(&empty, cMat4::Identity);
    cList<dVec3> dPoints;
    dPoints.Add(dVec3(1, 1, 1));
    dVec3::TransformCoordinate(&dPoints, dMat4::Translation(1, 0, 0));
    EXPECT_EQ(dPoints[0], dVec3(2, 1, 1));
}
