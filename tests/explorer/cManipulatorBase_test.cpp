// The manipulators' shared steps: snapping (and steps that would overflow),
// safe normalisation, the parent transform and the screen-constant length
// against the field of view's own arithmetic, with the frames it refuses.
#include "explorer/cManipulatorBase.h"

#include <cmath>
#include <limits>

#include "explorer/cManipulators.h"
#include "tests/explorer/ManipulatorFixture.h"

using namespace orvex;
using namespace orvex_test;

namespace {
const float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

TEST(cManipulatorBase, SnapsToTheNearestMultipleOnlyWhenFinite) {
    struct Case {
        float Step, Value, Snapped;
    };
    const Case cases[] = {
        {0.5f, 1.26f, 1.5f}, {0.5f, 1.24f, 1.0f}, {0.5f, -0.26f, -0.5f}, {0, 1.26f, 1.26f},
        {-1, 1.26f, 1.26f},  {NaN, 1.26f, 1.26f},
        {1e-45f, 1e30f, 1e30f},  // v / s overflows
        {Inf, 3, 3},             // 0 * inf
        {3e38f, 2e38f, 3e38f},   // one step is still a number
    };
    for (const Case& c : cases) {
        g_ManipulatorsSnap = c.Step;
        EXPECT_EQ(cManipulator_Snap(c.Value), c.Snapped) << c.Step << " " << c.Value;
    }
    // The angle snap reads the same global, so 22.4 goes to 15 and -22.6 goes to -30.
    g_ManipulatorsSnap = 15;
    EXPECT_EQ(cManipulator_SnapAngle(22.4f), 15.0f);
    EXPECT_EQ(cManipulator_SnapAngle(-22.6f), -30.0f);
    // A step of 0 leaves values unsnapped, so resetting it keeps the setting out of later tests.
    g_ManipulatorsSnap = 0;
}

TEST(cManipulatorBase, NormalisingNothingGivesNothing) {
    // (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
    EXPECT_EQ(cManipulator_Normalized(cVec3(0, 0, 0)), cVec3(0, 0, 0)) << "not (0, 0, 1)";
    EXPECT_EQ(cManipulator_Normalized(cVec3(1e-7f, 0, 0)), cVec3(0, 0, 0));
    EXPECT_EQ(cManipulator_Normalized(cVec3(Inf, 0, 0)), cVec3(0, 0, 0));
    EXPECT_EQ(cManipulator_Normalized(cVec3(0, 3, 4)), cVec3(0, 0.6f, 0.8f));
}

TEST(cManipulatorBase, ParentTransformDividesByW) {
    cMat4 m = cMat4::Identity;
    // Elements 12 to 14 add the translation, so (1, 1, 1) becomes (2, 3, 4); element 15 then sets
    // w to 2, which halves the result.
    m[12] = 1, m[13] = 2, m[14] = 3;
    EXPECT_EQ(cManipulator_Transform(cVec3(1, 1, 1), m), cVec3(2, 3, 4));
    m[15] = 2;  // w = 2
    EXPECT_EQ(cManipulator_Transform(cVec3(1, 1, 1), m), cVec3(1, 1.5f, 2));

    cMoveTool move;
    // A zero parent has no inverse, so ParentInverse falls back to identity.
    move.SetParent(cMat4::Zero);
    EXPECT_EQ(move.Parent, cMat4::Zero);
    EXPECT_EQ(move.ParentInverse, cMat4::Identity) << "no inverse";
    move.SetParent(cMat4::Identity, m);
    EXPECT_EQ(move.ParentInverse, m) << "both kept as given";
}

class ScreenLengthTest : public ManipulatorTest {};

TEST_F(ScreenLengthTest, KeepsTheSizeOnScreenAndRefusesWhatDoesNotProject) {
    for (glm::dvec3 p : {glm::dvec3(0, 0, 0), glm::dvec3(1, -2, -30), glm::dvec3(3, 1, 8.5)}) {
        float h = 0;
        // At each sample point, the length must match the fixture's own field-of-view arithmetic
        // to a relative 1e-5.
        ASSERT_TRUE(cManipulator_ScreenLength(C(p), 78, &h));
        EXPECT_NEAR(h, WorldLength(p, 78), 1e-5 * WorldLength(p, 78)) << p.z;
    }
    float h = -1;
    EXPECT_FALSE(cManipulator_ScreenLength(cVec3(0, 0, 10), 78, &h)) << "at the eye";
    EXPECT_FALSE(cManipulator_ScreenLength(cVec3(0, 0, 12), 78, &h)) << "behind it";
    EXPECT_FALSE(cManipulator_ScreenLength(cVec3(0, 0, 0), 0, &h)) << "no size";
    EXPECT_FALSE(cManipulator_ScreenLength(cVec3(NaN, 0, 0), 78, &h));
    // Every refused frame leaves h at -1.
    EXPECT_EQ(h, -1);
}
