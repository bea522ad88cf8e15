// Blending, both forms (declared in cAnim.h).
#include <gtest/gtest.h>

#include <cmath>

#include "assets/cAnim.h"
#include "assets/cModel.h"
#include "tests/assets/AnimTestUtil.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The reference table: the model's bind joints and the cases.
struct BlendCase {
    // Holds n - 1 weights for n poses: ReadBlendCases takes them from columns 1 to n - 1 of a
    // case's first row, whose column 0 is n.
    std::vector<float> weights;
    std::vector<std::vector<cAnim::FrameJoint>> poses;  // [pose][joint]
    std::vector<std::vector<double>> expected;          // [joint][12]
};

// Reads the table in order. Row 0 holds the joint count. The next rows hold one bind each, a
// position and then four quaternion values. Cases follow until the rows run out. Each case is a
// header row, then one row per joint for each pose (all joints of pose 0 first), then one expected
// row per joint. Returns a model built from the binds.
cModel ReadBlendCases(std::vector<BlendCase>* cases) {
    auto rows = ReadTable("anim_blend_cases.txt");
    const int joints = int(rows[0][0]);
    std::vector<std::pair<cVec3, cQuat>> binds;
    for (int j = 0; j < joints; j++) {
        const std::vector<double>& r = rows[1 + j];
        binds.push_back({cVec3(float(r[0]), float(r[1]), float(r[2])),
                         cQuat(float(r[3]), float(r[4]), float(r[5]), float(r[6]))});
    }
    // at advances only inside the body, one row per read; with 2 joints a 3-pose case spans 1 + 3
    // × 2 + 2 = 9 rows.
    for (size_t at = 1 + joints; at < rows.size();) {
        BlendCase c;
        const int n = int(rows[at][0]);
        for (int k = 1; k < n; k++) c.weights.push_back(float(rows[at][k]));
        at++;
        for (int k = 0; k < n; k++) {
            c.poses.emplace_back();
            for (int j = 0; j < joints; j++) c.poses.back().push_back(PoseFromRow(rows[at++], 0));
        }
        // The whole row is kept, but only its first 12 values are compared with a joint's 3 × 4
        // matrix.
        for (int j = 0; j < joints; j++) c.expected.push_back(rows[at++]);
        cases->push_back(c);
    }
    return ModelWithBinds(binds);
}

// Copies in order; Poses and Boxes below do the same for the other two inputs of the pose form.
cList<float> Weights(const std::vector<float>& values) {
    cList<float> list;
    list.AddRange(values.data(), int(values.size()));
    return list;
}

cList<cList<cAnim::FrameJoint>> Poses(const std::vector<std::vector<cAnim::FrameJoint>>& poses) {
    cList<cList<cAnim::FrameJoint>> list;
    for (const auto& pose : poses) {
        cList<cAnim::FrameJoint> frame;
        frame.AddRange(pose.data(), int(pose.size()));
        list.Add(frame);
    }
    return list;
}

cList<cBounds> Boxes(const std::vector<cBounds>& boxes) {
    cList<cBounds> list;
    list.AddRange(boxes.data(), int(boxes.size()));
    return list;
}

// With identity binds and orientations, a joint's translation column is its
// blended position.
cVec3 Translation(const cAnim::Joint& joint) { return cVec3(joint.m[3], joint.m[7], joint.m[11]); }

// Used where a case needs one box per pose but the test does not check the returned box.
const cBounds UnitBox(cVec3(0, 0, 0), cVec3(1, 1, 1));

}  // namespace

TEST(cAnimBlend, BothFormsMatchTheReference) {
    std::vector<BlendCase> cases;
    const cModel model = ReadBlendCases(&cases);
    // Asserting twelve cases keeps a table that was cut short or misread from passing with nothing
    // checked.
    ASSERT_EQ(cases.size(), 12u);
    cList<cAnim::Joint> out;
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(i);
        const BlendCase& c = cases[i];
        const int n = int(c.poses.size());
        const cList<float> weights = Weights(c.weights);

        // The clip form samples clip k halfway between its two frames, both
        // holding pose k.
        std::vector<cAnim> clips;
        // Addresses are taken only after clips has stopped growing, so no later push_back can move
        // a clip that anims points at.
        cList<const cAnim*> anims;
        cList<float> times;
        // At 10 fps the two frames are 0.1 s apart, so 0.05 is their midpoint.
        for (int k = 0; k < n; k++) clips.push_back(Clip(10, {c.poses[k], c.poses[k]}));
        for (int k = 0; k < n; k++) {
            anims.Add(&clips[k]);
            times.Add(0.05f);
        }
        // Both forms write into the same out; the count check in each pass keeps a stale result of
        // the other form from passing.
        for (int form = 0; form < 2; form++) {
            if (form == 0) {
                cAnim::Blend(Poses(c.poses), Boxes(std::vector<cBounds>(size_t(n), UnitBox)), weights, model, &out);
            } else {
                cAnim::Blend(anims, times, weights, model, &out);
            }
            ASSERT_EQ(out.Count(), model.Joints.Count());
            // The tolerance is 2e-5 × 40 = 8e-4 per matrix element.
            for (int j = 0; j < out.Count(); j++)
                for (int e = 0; e < 12; e++) EXPECT_NEAR(out[j].m[e], c.expected[j][e], 2e-5 * 40) << form << j << e;
        }
    }
}

TEST(cAnimBlend, WeightsAreNestedAndClamped) {
    const cModel model = ModelWithIdentityBinds(1);
    // Each pose lies on its own axis with its own length, so each share reads off one coordinate.
    // For two poses, weight 0.25 gives x = 0.25 × 4 = 1 and y = 0.75 × 8 = 6. The cases show
    // weight k blending pose k against the blend of the later poses, clamped to [0, 1]. So {0.5,
    // 0.5} gives 0.5 p0 + 0.5 (0.5 p1 + 0.5 p2).
    const cVec3 p0(4, 0, 0), p1(0, 8, 0), p2(0, 0, 16);
    struct Case {
        std::vector<float> weights;
        int poses;
        cVec3 expected;
    } cases[] = {
        {{0.25f}, 2, p0 * 0.25f + p1 * 0.75f},
        {{1}, 2, p0},
        {{0}, 2, p1},
        {{2}, 2, p0},
        {{-1}, 2, p1},
        {{0.5f, 0.5f}, 3, p0 * 0.5f + p1 * 0.25f + p2 * 0.25f},
        {{0.5f, 0.5f, 7}, 3, p0 * 0.5f + p1 * 0.25f + p2 * 0.25f},  // extra weights are not read
        {{0, 1}, 3, p1},
    };
    cList<cAnim::Joint> out;
    for (const Case& c : cases) {
        std::vector<std::vector<cAnim::FrameJoint>> poses = {{Pose(p0)}, {Pose(p1)}, {Pose(p2)}};
        // Three poses are built and trimmed to the case's count, so a two-pose case sees only p0
        // and p1.
        poses.resize(size_t(c.poses));
        cAnim::Blend(Poses(poses), Boxes(std::vector<cBounds>(poses.size(), UnitBox)), Weights(c.weights), model, &out);
        ASSERT_EQ(out.Count(), 1);
        ExpectNear(Translation(out[0]), c.expected, 1e-5f);
    }

    // Orientation: the slerp from q0 toward q1 at 1 - w.
    const float s = float(M_SQRT1_2);
    // q1 is a quarter turn about z. Weight 0.25 on pose 0 leaves three quarters of that turn, 67.5
    // degrees, and angle holds half of it, as a quaternion stores.
    cAnim::Blend(Poses({{Pose(p0)}, {Pose(p0, cQuat(0, 0, s, s))}}), Boxes({UnitBox, UnitBox}), Weights({0.25f}), model,
                 &out);
    const float angle = float(M_PI / 2 * 0.75 / 2);
    ExpectNear(Translation(out[0]), p0, 1e-6f);
    EXPECT_NEAR(out[0].m[0], std::cos(2 * angle), 1e-6);  // x axis turned by 67.5 degrees
    EXPECT_NEAR(out[0].m[4], std::sin(2 * angle), 1e-6);
}

// Empty weights fit a single pose. The test expects Blend to return that pose's box, even when the
// model's joint count refuses the pose and out is emptied.
TEST(cAnimBlend, OnePoseIsThatPoseAndItsBox) {
    const cModel model = ModelWithIdentityBinds(1);
    const cBounds box(cVec3(1, 2, 3), cVec3(4, 5, 6));
    cList<cAnim::Joint> out;
    EXPECT_EQ(cAnim::Blend(Poses({{Pose(cVec3(1, 2, 3))}}), Boxes({box}), cList<float>(), model, &out), box);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(Translation(out[0]), cVec3(1, 2, 3));
    // The box comes back even when the pose does not fit the model.
    EXPECT_EQ(cAnim::Blend(Poses({{Pose(cVec3(1, 2, 3))}}), Boxes({box}), cList<float>(), ModelWithIdentityBinds(2), &out),
              box);
    EXPECT_EQ(out.Count(), 0);

    // At 1 fps, time 0.25 is a quarter of the way from x = 0 to x = 2, so the clip form gives x =
    // 0.5 and the box both frames share.
    const cAnim clip = Clip(1, {{Pose(cVec3(0, 0, 0))}, {Pose(cVec3(2, 0, 0))}}, {box, box});
    cList<const cAnim*> anims;
    anims.Add(&clip);
    cList<float> times;
    times.Add(0.25f);
    EXPECT_EQ(cAnim::Blend(anims, times, cList<float>(), model, &out), box);
    EXPECT_EQ(Translation(out[0]), cVec3(0.5f, 0, 0));
}

// Boxes blend nested like the poses, but an empty box drops out and the other side is taken whole.
// Example: a and b at 0.25 give min 0 × 0.25 + 4 × 0.75 = 3 and max 4 × 0.25 + 8 × 0.75 = 7. For
// c, e, b, e and b reduce to b, and c and b halve to min (-2, 2, 2), max (4, 8, 8).
TEST(cAnimBlend, BoxesGiveWayToEmptyOnes) {
    const cModel model = ModelWithIdentityBinds(1);
    const cBounds a(cVec3(0, 0, 0), cVec3(4, 4, 4)), b(cVec3(4, 4, 4), cVec3(8, 8, 8)), c(cVec3(-8, 0, 0), cVec3(0, 8, 8));
    const cBounds e = cBounds::Empty;
    struct Case {
        std::vector<cBounds> boxes;
        std::vector<float> weights;
        cBounds expected;
    } cases[] = {
        {{a, b}, {0.25f}, cBounds(cVec3(3, 3, 3), cVec3(7, 7, 7))},
        {{e, b}, {0.25f}, b},
        {{a, e}, {0.25f}, a},
        {{e, a, b}, {0.5f, 0.25f}, cBounds(cVec3(3, 3, 3), cVec3(7, 7, 7))},  // pose 0's box is left out
        {{c, e, b}, {0.5f, 0.5f}, cBounds(cVec3(-2, 2, 2), cVec3(4, 8, 8))},
        {{c, a, e}, {0.5f, 0.5f}, cBounds(cVec3(-4, 0, 0), cVec3(2, 6, 6))},
        {{e, e, e}, {0.5f, 0.5f}, e},
    };
    cList<cAnim::Joint> out;
    for (const Case& t : cases) {
        // Every pose is one joint at the origin, so only the boxes and weights decide the result.
        std::vector<std::vector<cAnim::FrameJoint>> poses(t.boxes.size(), {Pose(cVec3(0, 0, 0))});
        EXPECT_EQ(cAnim::Blend(Poses(poses), Boxes(t.boxes), Weights(t.weights), model, &out), t.expected);
    }
}

TEST(cAnimBlend, RefusedInputsGiveNothing) {
    const cModel model = ModelWithIdentityBinds(1);
    const auto pose = std::vector<cAnim::FrameJoint>{Pose(cVec3(1, 0, 0))};
    const auto twoJoints = std::vector<cAnim::FrameJoint>{Pose(cVec3(1, 0, 0)), Pose(cVec3(2, 0, 0))};
    struct Case {
        const char* what;
        std::vector<std::vector<cAnim::FrameJoint>> poses;
        int boxes;
        std::vector<float> weights;
    } cases[] = {
        {"no poses", {}, 0, {}},
        {"short weights", {pose, pose, pose}, 3, {0.5f}},
        {"fewer boxes", {pose, pose}, 1, {0.5f}},
        {"more boxes", {pose, pose}, 3, {0.5f}},
        {"a pose for another model", {pose, twoJoints}, 2, {0.5f}},
    };
    cList<cAnim::Joint> out;
    for (const Case& c : cases) {
        // Filling out first shows that a refused call empties it rather than leaving it as it was.
        out.SetCount(5);
        const cBounds box = cAnim::Blend(Poses(c.poses), Boxes(std::vector<cBounds>(size_t(c.boxes), UnitBox)),
                                         Weights(c.weights), model, &out);
        ExpectEmptyBox(box);
        EXPECT_EQ(out.Count(), 0) << c.what;
    }

    // The clip form: times that do not match, a clip without frames, a clip
    // for another skeleton, a missing clip.
    const cAnim fits = Clip(30, {pose}), wide = Clip(30, {twoJoints});
    // Keeps the one-joint hierarchy of fits but has no frames and no boxes.
    cAnim noFramesButJoint = fits;
    noFramesButJoint.Frames.Free();
    noFramesButJoint.Bounds.Free();
    struct ClipCase {
        const char* what;
        std::vector<const cAnim*> anims;
        int times;
    } clipCases[] = {
        {"no clips", {}, 0},
        {"fewer times", {&fits, &fits}, 1},
        {"a clip without frames", {&fits, &noFramesButJoint}, 2},
        {"a clip of another skeleton", {&wide, &fits}, 2},
        {"a missing clip", {&fits, nullptr}, 2},
        {"one missing clip", {nullptr}, 1},
    };
    for (const ClipCase& c : clipCases) {
        cList<const cAnim*> anims;
        anims.AddRange(c.anims.data(), int(c.anims.size()));
        cList<float> times;
        times.Add(0.0f, c.times);
        out.SetCount(5);
        // One weight fits two clips and extra weights are not read, so each refusal here comes
        // from the clips or the times.
        ExpectEmptyBox(cAnim::Blend(anims, times, Weights({0.5f}), model, &out));
        EXPECT_EQ(out.Count(), 0) << c.what;
    }
}
