/*
 * Checks the 4×4 matrix type against hand-worked points and against GLM used as a reference.
 * Products and builders are checked by pushing points through a matrix. Projections and inverses
 * are checked by the largest relative element difference from the GLM result, over inputs from the
 * engine's seeded generator, so each loop sees the same values on every run. Products compose left
 * to right, with the left matrix acting first. Translation sits in elements 12 to 14, as the
 * stream output test shows.
 */
#include "foundation/cMat4.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <sstream>

#include "foundation/cAngles.h"
#include "foundation/cQuat.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/foundation/GlmReference.h"

using namespace orvex;
using orvex_test::ExpectNear;

// Checked at compile time, so both Identity constants hold their values before any dynamic
// initialiser runs.
static_assert(cMat4::Identity.m[15] == 1.0f && dMat4::Identity.m[10] == 1.0, "matrices are constant-initialised");

namespace {

// TransformCoordinate takes an array and a count, so a one-point copy is passed. The projection
// tests rely on its result being divided by w: a far-plane point at z = -100 only reaches depth 1
// after that divide.
cVec3 Transform(const cVec3& p, const cMat4& m) {
    cVec3 q = p;
    cVec3::TransformCoordinate(&q, 1, m);
    return q;
}

// Maps Rand01 linearly onto low up to high. For example, low 20, high 150 and a draw of 0.5 give
// 85.
float Uniform(float low, float high) { return low + (high - low) * cMath::Rand01(); }

// Each of the 16 elements lies in -4 up to 4. Some of these matrices are near singular, and the
// inversion test skips them by their determinant.
cMat4 RandomMatrix() {
    cMat4 m;
    for (float& e : m.m) e = cMath::RandRange1() * 4;
    return m;
}

}  // namespace

TEST(cMat4Products, OrderAndTranslation) {
    // Translations add under products: (1,2,3) then (4,5,6) gives (5,7,9).
    cMat4 t = cMat4::Translation(1, 2, 3) * cMat4::Translation(4, 5, 6);
    EXPECT_EQ(t.GetTranslation(), cVec3(5, 7, 9));
    EXPECT_EQ(Transform(cVec3::Zero, cMat4::Translation(1, 2, 3)), cVec3(1, 2, 3));
    // The rotation acts first.
    ExpectNear(Transform(cVec3(1, 0, 0), cMat4::RotationZ(90) * cMat4::Translation(10, 0, 0)), cVec3(10, 1, 0), 1e-6f);
    // RotationAt turns about the point (5,5), so the centre stays put. The point (6,5), one unit
    // along x from it, goes to one unit along y, (5,6).
    ExpectNear(Transform(cVec3(5, 5, 0), cMat4::RotationAt(cVec2(5, 5), 90)), cVec3(5, 5, 0), 1e-6f);
    ExpectNear(Transform(cVec3(6, 5, 0), cMat4::RotationAt(cVec2(5, 5), 90)), cVec3(5, 6, 0), 1e-6f);
    // The 2D overload leaves the z translation at zero.
    EXPECT_EQ(cMat4::Translation(cVec2(1, 2)), cMat4::Translation(1, 2, 0));
    // Against GLM: the engine's A · B is GLM's B * A.
    cMath::Randomize(11);
    // Seed 11 fixes all 50 pairs, so a failure here reproduces on every run.
    for (int i = 0; i < 50; i++) {
        cMat4 a = RandomMatrix(), b = RandomMatrix();
        EXPECT_LT(MaxRelativeDifference(a * b, FromGlm(ToGlm(b) * ToGlm(a))), 1e-6f);
    }
}

TEST(cMat4Builders, ScalingAndScalingAt) {
    // Uniform scaling leaves w at 1, so only the three spatial diagonal entries become 2.
    EXPECT_EQ(cMat4::Scaling(2), cMat4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1));
    // The 2D overload scales z by 1.
    EXPECT_EQ(cMat4::Scaling(cVec2(2, 3)), cMat4::Scaling(2, 3, 1));
    cMat4 at = cMat4::ScalingAt(cVec2(10, 20), 2);
    EXPECT_EQ(Transform(cVec3(10, 20, 5), at), cVec3(10, 20, 5));  // z scaled by 1
    // Scaling by 2 about (10,20): (11,21) is one unit off on each axis, so it becomes two units
    // off, (12,22).
    EXPECT_EQ(Transform(cVec3(11, 21, 0), at), cVec3(12, 22, 0));
    EXPECT_EQ(cMat4::ScalingAt(10, 20, 2), at);
    EXPECT_EQ(cMat4::ScalingAt(cVec2(10, 20), cVec2(2, 2)), at);
    // Uniform 3 about (1,1,1): (2,2,2) is one off on each axis and becomes three off, (4,4,4).
    EXPECT_EQ(Transform(cVec3(2, 2, 2), cMat4::ScalingAt(cVec3(1, 1, 1), 3)), cVec3(4, 4, 4));
    // Per-axis scales 1, 2, 3 about (1,1,1): the offsets (1,2,3) become (1,4,9), giving (2,5,10).
    EXPECT_EQ(Transform(cVec3(2, 3, 4), cMat4::ScalingAt(cVec3(1, 1, 1), 1, 2, 3)), cVec3(2, 5, 10));
    // Along an axis through a point: only the component along n scales.
    cMat4 along = cMat4::ScalingAt(cVec3(0, 1, 0), cVec3::AxisY, 3);
    // With n along Y through (0,1,0), only y scales: an offset of 1 becomes 3, so y goes from 2 to
    // 4.
    EXPECT_EQ(Transform(cVec3(5, 2, 7), along), cVec3(5, 4, 7));
    // A point on the plane through the centre, y = 1, does not move.
    EXPECT_EQ(Transform(cVec3(5, 1, 7), along), cVec3(5, 1, 7));
}

TEST(cMat4Projections, PerspectiveDepthRange) {
    // Here fov is 90, aspect 1, near 1 and far 100. After the divide, the near plane at z = -1
    // maps to depth -1 and the far plane maps to +1.
    cMat4 p = cMat4::Perspective(90, 1, 1, 100);
    EXPECT_EQ(p.m[15], 0.0f);
    EXPECT_NEAR(Transform(cVec3(0, 0, -1), p).z, -1, 1e-6f);
    EXPECT_NEAR(Transform(cVec3(0, 0, -100), p).z, 1, 1e-6f);
    cMat4 inf = cMat4::PerspectiveInf(90, 1, 1);
    // The infinite form gives exactly -0.999 and -1.999 as its depth terms for near 1, and m[11]
    // of -1 sends -z into w.
    EXPECT_EQ(inf.m[10], -0.999f);
    EXPECT_EQ(inf.m[14], -1.999f);
    EXPECT_EQ(inf.m[11], -1.0f);
    // The double result is not the float one widened, since -0.999f widened differs in the eighth
    // digit.
    EXPECT_EQ(dMat4::PerspectiveInf(90, 1, 1).m[10], -0.9989999999525025);
    // Width 2 and height 2 put x = 1 on the right edge. Depth runs from 0 at the near plane to 1
    // at z = -1, the 0..1 range of the RH_ZO form compared below.
    cMat4 o = cMat4::Ortho(2, 2, 0, 1);
    EXPECT_EQ(Transform(cVec3(1, 0, 0), o).x, 1.0f);
    EXPECT_EQ(Transform(cVec3(0, 0, 0), o).z, 0.0f);
    EXPECT_EQ(Transform(cVec3(0, 0, -1), o).z, 1.0f);
}

TEST(cMat4Projections, MatchGlmOverRandomInputs) {
    cMath::Randomize(5);
    for (int i = 0; i < 100; i++) {
        // zFar stays at least 1 beyond zNear, so the depth terms never divide by zero.
        float fov = Uniform(20, 150), aspect = Uniform(0.3f, 3), zNear = Uniform(0.01f, 5), zFar = zNear + Uniform(1, 500);
        cMat4 reference = FromGlm(glm::perspectiveRH_NO(glm::radians(fov), aspect, zNear, zFar));
        EXPECT_LT(MaxRelativeDifference(cMat4::Perspective(fov, aspect, zNear, zFar), reference), 2e-6f);

        float left = Uniform(-50, 0), right = left + Uniform(1, 50), bottom = Uniform(-50, 0),
              top = bottom + Uniform(1, 50);
        reference = FromGlm(glm::orthoRH_ZO(left, right, bottom, top, zNear, zFar));
        EXPECT_LT(MaxRelativeDifference(cMat4::Ortho(left, right, bottom, top, zNear, zFar), reference), 2e-6f);
        reference = FromGlm(glm::orthoRH_ZO(-5.0f, 5.0f, -2.0f, 2.0f, zNear, zFar));
        // The width and height form is centred: 10 by 4 means left -5, right 5, bottom -2 and top
        // 2.
        EXPECT_LT(MaxRelativeDifference(cMat4::Ortho(10, 4, zNear, zFar), reference), 2e-6f);

        cVec3 eye = cVec3::RandRange1() * 20, target = cVec3::RandRange1() * 20;
        glm::mat4 view = glm::lookAtRH(glm::vec3(eye.x, eye.y, eye.z), glm::vec3(target.x, target.y, target.z),
                                       glm::vec3(0, 1, 0));
        glm::mat4 projection = glm::perspectiveRH_NO(glm::radians(fov), aspect, zNear, zFar);
        // GLM's projection times view is, in the engine's left-to-right order, view then
        // projection, with +Y as the up vector.
        reference = FromGlm(projection * view);
        EXPECT_LT(MaxRelativeDifference(cMat4::LookAtViewProjection(eye, target, fov, aspect, zNear, zFar), reference),
                  2e-5f);
    }
}

TEST(cMat4Projections, CubeFaces) {
    const cVec3 position(3, -2, 5);
    // GL face order: +X, -X, +Y, -Y, +Z, -Z.
    const cVec3 forwardGL[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; face++) {
        for (bool gl : {true, false}) {
            cMat4 vp = cMat4::CubeViewProjection(position, face, 50, gl);
            // Each face looks along its forward (the DX table's is the GL one
            // negated): a point ahead lands in the centre.
            cVec3 ahead = Transform(position + (gl ? forwardGL[face] : -forwardGL[face]) * 2, vp);
            EXPECT_NEAR(ahead.x, 0, 1e-5f) << face << gl;
            EXPECT_NEAR(ahead.y, 0, 1e-5f) << face << gl;
            // A z strictly inside -1..1 means the point two units ahead lies between the face's
            // near and far planes.
            EXPECT_GT(ahead.z, -1) << face << gl;
            EXPECT_LT(ahead.z, 1) << face << gl;
        }
    }
    // Face 4 of the GL table: position + (0, 0, 1) in the centre of the screen.
    cVec3 centre = Transform(position + cVec3(0, 0, 1), cMat4::CubeViewProjection(position, 4, 10, true));
    EXPECT_NEAR(centre.x, 0, 1e-6f);
    EXPECT_NEAR(centre.y, 0, 1e-6f);
    // A face outside 0..5 reads no table and draws nothing.
    EXPECT_EQ(cMat4::CubeViewProjection(position, 6, 10, true), cMat4::Zero);
    EXPECT_EQ(cMat4::CubeViewProjection(position, -1, 10, false), cMat4::Zero);
    // The double version also gives Zero for an out-of-range face.
    EXPECT_EQ(dMat4::CubeViewProjection(dVec3(0, 0, 0), 99, 10, true), dMat4::Zero);
}

TEST(cMat4Invert, MatchesGlmAndRejectsSingular) {
    cMath::Randomize(17);
    for (int i = 0; i < 100; i++) {
        cMat4 m = RandomMatrix();
        // Near-singular inputs are skipped so that the 1e-4 relative bound stays meaningful.
        if (std::fabs(m.Determinant()) < 0.05f) continue;
        cMat4 inverse;
        ASSERT_TRUE(cMat4::Invert(m, &inverse));
        EXPECT_LT(MaxRelativeDifference(inverse, FromGlm(glm::inverse(ToGlm(m)))), 1e-4f);
        // The tolerance is 1e-3 for |det| up to 1 and 1e-3 × |det| above that.
        EXPECT_NEAR(m.Determinant(), glm::determinant(ToGlm(m)), 1e-3f * std::max(1.0f, std::fabs(m.Determinant())));
        dMat4 d(m);
        dMat4 dInverse;
        ASSERT_TRUE(dMat4::Invert(d, &dInverse));
        // The double inverse, narrowed back to float, agrees with the float inverse within 1e-4.
        EXPECT_LT(MaxRelativeDifference(cMat4(dInverse), inverse), 1e-4f);
    }
    cMat4 out = cMat4::Identity;
    EXPECT_FALSE(cMat4::Invert(cMat4::Zero, &out));
    cMat4 tiny = cMat4::Scaling(1e-5f, 1e-5f, 1e-5f);  // determinant 1e-15
    EXPECT_FALSE(cMat4::Invert(tiny, &out));
    // A refused inversion leaves the output matrix untouched.
    EXPECT_EQ(out, cMat4::Identity);
    dMat4 dOut = dMat4::Identity;
    EXPECT_FALSE(dMat4::Invert(dMat4(tiny), &dOut));  // the same 1e-14 threshold in double
    EXPECT_EQ(dOut, dMat4::Identity);
    cMat4 r = cMat4::RotationXYZ(10, 20, 30) * cMat4::Translation(1, 2, 3);
    cMat4 inPlace = r;
    // Input and output may be the same matrix.
    EXPECT_TRUE(cMat4::Invert(inPlace, &inPlace));
    EXPECT_TRUE(cMat4::Equals(r * inPlace, cMat4::Identity, 1e-5f));
    cMat4 rotation = cMat4::RotationXYZ(10, 20, 30);
    cMat4 rotationInverse;
    cMat4::Invert(rotation, &rotationInverse);
    // For a pure rotation, the inverse equals the transpose within 1e-6.
    EXPECT_TRUE(cMat4::Equals(rotationInverse, rotation.Transposed(), 1e-6f));
}

TEST(cMat4Conversions, NormalMatrixRotationAndQuat) {
    // Uniform scale 2 gives a normal matrix of scale 0.5, as the inverse transpose of the upper
    // 3×3 would.
    cMat3 normal = cMat4::Scaling(2).ToNormalMatrix();
    EXPECT_EQ(normal, cMat3::Scaling(0.5f));
    // A singular matrix yields Identity in both precisions rather than failing.
    EXPECT_EQ(cMat4::Zero.ToNormalMatrix(), cMat3::Identity);
    EXPECT_EQ(dMat4::Zero.ToNormalMatrix(), dMat3::Identity);
    cMat4 m = cMat4::Translation(7, 8, 9);
    // m[3] and m[15] are dirtied so the test can see SetRotation reset them to 0 and 1 while the
    // translation row survives.
    m.m[3] = 5;
    m.m[15] = 3;
    m.SetRotation(cAngles(10, 20, 30));
    EXPECT_EQ(m.GetTranslation(), cVec3(7, 8, 9));
    EXPECT_EQ(m.m[3], 0.0f);
    EXPECT_EQ(m.m[15], 1.0f);
    EXPECT_EQ(m.GetMat3(), cMat3::RotationXYZ(10, 20, 30));
    cAngles back = m.GetRotation();
    EXPECT_NEAR(back.Yaw, 20, 1e-4f);
    dMat4 d = dMat4::Identity;
    d.SetRotation(cAngles(10, 20, 30));
    EXPECT_EQ(d.m[1], double(cMat3::RotationXYZ(10, 20, 30).m[1]));  // built in float, widened
    cQuat q = cMat4::RotationY(90).ToQuat();
    // A 90-degree turn about Y has y = sin 45° = √½.
    EXPECT_NEAR(q.y, cMath::Sqrt1Over2, 1e-6f);
}

TEST(cMat4Text, ToStringStreamAndEquals) {
    EXPECT_STREQ(cMat4::Identity.ToString(0).Ptr(), "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
    std::ostringstream out;
    out << cMat4::Translation(1, 2, 3);
    // Four elements per group, with the translation in the last group.
    EXPECT_EQ(out.str(), "[1,0,0,0, 0,1,0,0, 0,0,1,0, 1,2,3,1]");
    EXPECT_TRUE(cMat4::Equals(cMat4::Identity, cMat4::Identity, 0));
    cMat4 nan = cMat4::Identity;
    nan.m[5] = NAN;
    EXPECT_TRUE(cMat4::Equals(nan, cMat4::Identity, 0));  // a NaN difference is not larger
    // A 0.5 difference in one element exceeds the 0.25 tolerance.
    EXPECT_FALSE(cMat4::Equals(cMat4::Translation(0, 0, 0.5f), cMat4::Identity, 0.25f));
}
