/*
 * Tests cAnim clips built with the Clip and Pose helpers. They cover copying, freeing and
 * duration, and sampling by frame index and by time, with clamping at both ends. They turn a pose
 * into skinning matrices against a model's bind pose, and check the editing calls that rebuild
 * frames and boxes. Rows from ReadTable are compared within a tolerance, and many other checks
 * compare exact values. The drawing tests use a fixture that writes a small font into the test
 * data folder and points the renderer at a static viewer before each test; the tests then read
 * back the recorded draws.
 */
#include "assets/cAnim.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "assets/cModel.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/assets/AnimTestUtil.h"
#include "tests/render/DrawRecording.h"
#include "tests/render/FontFixture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A clip of one joint whose frame i stands at (i, 0, 0).
cAnim CountingClip(int frames, int fps) {
    // The joint's x equals the frame index, so a sampled x reads as a fractional frame: at 30 fps,
    // time 0.05 s gives x = 1.5.
    std::vector<std::vector<cAnim::FrameJoint>> poses;
    for (int i = 0; i < frames; i++) poses.push_back({Pose(cVec3(float(i), 0, 0))});
    return Clip(fps, poses);
}

// With w last, as the blend tests also use, this is a 90 degree turn about z: sin and cos of 45
// degrees.
const cQuat QuarterTurnZ(0, 0, float(M_SQRT1_2), float(M_SQRT1_2));

}  // namespace

/* ==== lifetime and timing ==== */

TEST(cAnim, NewAndFreedClipsAreEmpty) {
    cAnim anim = CountingClip(3, 30);
    cAnim copy, fresh;
    // The copy is taken before anim is freed, and the test expects it to keep all three frames,
    // its joint name and its rate afterwards.
    copy.Copy(anim);
    anim.Free();
    for (const cAnim* clip : {&anim, &fresh})
        EXPECT_EQ(clip->Hierarchy.Count() + clip->Frames.Count() + clip->Bounds.Count() + clip->Fps, 0);
    ASSERT_EQ(copy.Frames.Count(), 3);
    EXPECT_EQ(copy.Frames[2][0].Pos.x, 2);
    EXPECT_STREQ(copy.Hierarchy[0].Name.Ptr(), "Joint0");
    EXPECT_EQ(copy.Fps, 30);
}

TEST(cAnim, Duration) {
    struct Case {
        int frames, fps;
        float seconds;
    } cases[] = {{30, 30, 29.0f / 30.0f}, {1, 30, 0}, {30, 0, 0}, {30, -5, 0}, {0, 30, 0}, {51, 25, 2.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CountingClip(c.frames, c.fps).GetDurationSec(), c.seconds) << c.frames;
}

/* ==== sampling ==== */

TEST(cAnim, SamplesBetweenFramesLikeTheReference) {
    // Each row holds pose A from column 0, pose B from column 10, the time at column 20 and the
    // expected pose from column 21. At 1 fps the time is directly the fraction from A to B.
    auto rows = ReadTable("anim_slerp_cases.txt");
    ASSERT_GE(rows.size(), 40u);
    cList<cAnim::FrameJoint> out;
    for (size_t r = 0; r < rows.size(); r++) {
        SCOPED_TRACE(r);
        const cAnim anim = Clip(1, {{PoseFromRow(rows[r], 0)}, {PoseFromRow(rows[r], 10)}});
        anim.SetFrame(float(rows[r][20]), &out);
        ASSERT_EQ(out.Count(), 1);
        // The tolerance is 2e-5 × 10 = 2e-4.
        ExpectPoseNear(out[0], PoseFromRow(rows[r], 21), 2e-5f * 10);
    }
}

TEST(cAnim, TimesOutsideTheClipGiveItsEndsExactly) {
    const cAnim anim = Clip(30, {{Pose(cVec3(1, 2, 3), cQuat(0.6f, 0, 0, 0.8f))},
                                 {Pose(cVec3(4, 5, 6), QuarterTurnZ, cVec3(2, 2, 2))}});
    cList<cAnim::FrameJoint> out;
    struct Case {
        float time;
        int frame;
    } cases[] = {{-1, 0}, {-1e30f, 0}, {NAN, 0}, {0.5f, 1}, {10, 1}, {INFINITY, 1}};
    for (const Case& c : cases) {
        anim.SetFrame(c.time, &out);
        ASSERT_EQ(out.Count(), 1);
        ExpectPoseEq(out[0], anim.Frames[c.frame][0]);
    }
    // One frame: always that frame, whatever the time.
    const cAnim single = Clip(30, {{Pose(cVec3(7, 8, 9))}});
    single.SetFrame(5.0f, &out);
    ExpectPoseEq(out[0], single.Frames[0][0]);
}

TEST(cAnim, BoxesBetweenFramesGiveWayToEmptyOnes) {
    const cBounds a(cVec3(0, 0, 0), cVec3(2, 2, 2)), b(cVec3(2, 4, 6), cVec3(4, 6, 8));
    // Min y above max y makes this box empty on one axis, and the case shows it gives way just
    // like cBounds::Empty.
    const cBounds emptyInY(cVec3(0, 5, 0), cVec3(1, 1, 1));
    struct Case {
        cBounds low, high, expected;
    } cases[] = {
        {a, b, cBounds(cVec3(0.5f, 1, 1.5f), cVec3(2.5f, 3, 3.5f))},
        {cBounds::Empty, b, b},
        {emptyInY, b, b},
        {a, cBounds::Empty, a},
        {cBounds::Empty, cBounds::Empty, cBounds::Empty},
    };
    for (const Case& c : cases) {
        // At 4 fps the frames are 0.25 s apart, so 0.0625 s is a quarter of the way: a to b gives
        // min (0.5, 1, 1.5) and max (2.5, 3, 3.5).
        const cAnim anim = Clip(4, {{Pose(cVec3(0, 0, 0))}, {Pose(cVec3(0, 0, 0))}}, {c.low, c.high});
        cList<cAnim::FrameJoint> out;
        EXPECT_EQ(anim.SetFrame(0.0625f, &out), c.expected);
    }
}

TEST(cAnim, FrameIndicesAreClamped) {
    const cAnim anim = CountingClip(4, 30);
    cList<cAnim::FrameJoint> out;
    // INT_MIN and INT_MAX check that clamping to [0, 3] holds at the ends of int; the box returned
    // is the clamped frame's.
    for (int frame : {INT_MIN, -1, 0, 2, 3, 4, INT_MAX}) {
        const int expected = frame < 0 ? 0 : (frame > 3 ? 3 : frame);
        EXPECT_EQ(anim.SetFrame(frame, &out), anim.Bounds[expected]) << frame;
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out[0].Pos.x, float(expected));
    }
}

// The plain forms would read frame -1 of a clip without frames.
TEST(cAnim, ClipWithoutFramesSamplesNothing) {
    cAnim anim;
    anim.Fps = 30;
    // One joint in the hierarchy but no frames; each output list is refilled before a call so its
    // emptying can be seen.
    struct cAnim::Hierarchy joint;
    anim.Hierarchy.Add(joint);
    cList<cAnim::FrameJoint> poses;
    poses.Add(Pose(cVec3(1, 1, 1)));
    cList<cAnim::Joint> joints;
    joints.SetCount(3);
    const cModel model = ModelWithIdentityBinds(1);
    ExpectEmptyBox(anim.SetFrame(0, &poses));
    EXPECT_EQ(poses.Count(), 0);
    poses.SetCount(1);
    ExpectEmptyBox(anim.SetFrame(0.5f, &poses));
    EXPECT_EQ(poses.Count(), 0);
    ExpectEmptyBox(anim.SetFrame(0, model, &joints));
    EXPECT_EQ(joints.Count(), 0);
    joints.SetCount(3);
    ExpectEmptyBox(anim.SetFrame(0.5f, model, &joints));
    EXPECT_EQ(joints.Count(), 0);
}

/* ==== skinning matrices ==== */

TEST(cAnim, SkinningMatricesMatchTheReference) {
    // Columns 0 to 9 are the pose, 10 to 12 the bind position, 13 to 16 the bind orientation and
    // 17 to 28 the 12 expected matrix values.
    auto rows = ReadTable("anim_skin_cases.txt");
    ASSERT_GE(rows.size(), 40u);
    cList<cAnim::Joint> out;
    for (size_t r = 0; r < rows.size(); r++) {
        SCOPED_TRACE(r);
        const std::vector<double>& row = rows[r];
        const cModel model = ModelWithBinds({{cVec3(float(row[10]), float(row[11]), float(row[12])),
                                              cQuat(float(row[13]), float(row[14]), float(row[15]), float(row[16]))}});
        const cAnim anim = Clip(30, {{PoseFromRow(row, 0)}});
        EXPECT_EQ(anim.SetFrame(0, model, &out), anim.Bounds[0]);
        ASSERT_EQ(out.Count(), 1);
        // The tolerance is 2e-5 × 20 = 4e-4.
        for (int e = 0; e < 12; e++) EXPECT_NEAR(out[0].m[e], row[17 + e], 2e-5 * 20) << e;
    }
}

TEST(cAnim, IdentityBindPoseGivesTheTranslationRows) {
    const cModel model = ModelWithIdentityBinds(1);
    cList<cAnim::FrameJoint> pose;
    pose.Add(Pose(cVec3(1, 2, 3)));
    cList<cAnim::Joint> out;
    cAnim::ToJoints(pose, model, &out);
    ASSERT_EQ(out.Count(), 1);
    // Three rows of four: the identity rotation, with the translation in the last column at m[3],
    // m[7] and m[11].
    const float rows[12] = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3};
    for (int e = 0; e < 12; e++) EXPECT_EQ(out[0].m[e], rows[e]) << e;
}

TEST(cAnim, ModelFormsRefuseAnotherJointCount) {
    const cAnim anim = CountingClip(2, 30);
    cList<cAnim::Joint> out;
    // The clip has one joint. The test refuses models of 0 and 2 joints in all three model forms,
    // emptying out from 4 entries and returning an empty box.
    for (int joints : {0, 2}) {
        const cModel model = ModelWithIdentityBinds(joints);
        out.SetCount(4);
        ExpectEmptyBox(anim.SetFrame(1, model, &out));
        EXPECT_EQ(out.Count(), 0);
        out.SetCount(4);
        ExpectEmptyBox(anim.SetFrame(0.01f, model, &out));
        EXPECT_EQ(out.Count(), 0);
        out.SetCount(4);
        cAnim::ToJoints(anim.Frames[0], model, &out);
        EXPECT_EQ(out.Count(), 0);
    }
}

TEST(cAnim, TimedMatricesAreThoseOfTheSampledPose) {
    const cAnim anim = Clip(10, {{Pose(cVec3(0, 0, 0)), Pose(cVec3(1, 1, 1), QuarterTurnZ)},
                                 {Pose(cVec3(2, 0, 0), QuarterTurnZ), Pose(cVec3(0, 3, 1), cQuat::Identity, cVec3(2, 1, 1))}});
    const cModel model = ModelWithBinds({{cVec3(1, 0, 0), cQuat::Identity}, {cVec3(0, 1, 0), QuarterTurnZ}});
    cList<cAnim::FrameJoint> pose;
    cList<cAnim::Joint> sampled, expected;
    // At 10 fps, 0.035 s is 35 percent of the way between frames. The matrices must equal, bit for
    // bit, sampling the pose and then calling ToJoints.
    const cBounds box = anim.SetFrame(0.035f, model, &sampled);
    EXPECT_EQ(box, anim.SetFrame(0.035f, &pose));
    cAnim::ToJoints(pose, model, &expected);
    ASSERT_EQ(sampled.Count(), 2);
    for (int j = 0; j < 2; j++)
        for (int e = 0; e < 12; e++) EXPECT_EQ(sampled[j].m[e], expected[j].m[e]);
}

TEST(cAnim, SamplingKeepsTheOutputBlock) {
    const cAnim anim = CountingClip(3, 30);
    const cModel model = ModelWithIdentityBinds(1);
    cList<cAnim::Joint> out;
    // Eight slots leave room for the one joint, and the test expects each SetFrame to reuse the
    // block without moving it.
    out.SetCount(8);
    const cAnim::Joint* block = out.Ptr();
    for (float t : {0.0f, 0.02f, 0.05f}) {
        anim.SetFrame(t, model, &out);
        EXPECT_EQ(out.Ptr(), block);
    }
}

TEST(cAnim, BindPoseInverseIsComputedOnceAndRefilledWhenStale) {
    cModel model = ModelWithBinds({{cVec3(1, 2, 3), QuarterTurnZ}});
    // inverse refers to the model's cached list, not a copy of it.
    const cList<cMat4>& inverse = model.GetBindPoseInv();
    ASSERT_EQ(inverse.Count(), 1);
    // Undoing the bind pose: the joint's own position maps to the origin and
    // its rotated x axis back to x.
    cVec3 p(1, 2, 3), axis(1, 2, 3);
    // (1, 2, 3) + (0, 1, 0) = (1, 3, 3) lies one step along the joint's turned x axis.
    axis = axis + cVec3(0, 1, 0);  // x turned a quarter about z is y
    cVec3::TransformCoordinate(&p, 1, inverse[0]);
    cVec3::TransformCoordinate(&axis, 1, inverse[0]);
    ExpectNear(p, cVec3(0, 0, 0), 1e-6f);
    ExpectNear(axis, cVec3(1, 0, 0), 1e-6f);

    model.Joints[0].Pos = cVec3(5, 5, 5);  // same count: the cache stays
    EXPECT_EQ(model.GetBindPoseInv()[0], inverse[0]);
    model.Joints.Add(model.Joints[0]);  // another count: refilled
    model.Joints[1].Orient = cQuat::Identity;
    ASSERT_EQ(model.GetBindPoseInv().Count(), 2);
    // Joint 1 copies Pos (5, 5, 5) but has identity orientation, so its inverse only moves by (-5,
    // -5, -5).
    EXPECT_EQ(model.GetBindPoseInv()[1].GetTranslation(), cVec3(-5, -5, -5));
}

TEST(cAnim, LerpFramesMovesPoseAInPlace) {
    cList<cAnim::FrameJoint> a, b, shorter;
    a.Add(Pose(cVec3(0, 0, 0), cQuat::Identity, cVec3(1, 1, 1)));
    b.Add(Pose(cVec3(4, 8, -4), QuarterTurnZ, cVec3(3, 1, 1)));
    // shorter has no joints while a has one, so the lerp is refused and a stays at the origin.
    cAnim::LerpFrames(&a, shorter, 0.5f);
    EXPECT_EQ(a[0].Pos, cVec3(0, 0, 0));
    // A quarter of the way: position 0.25 × (4, 8, -4) = (1, 2, -1), scale 1 + 0.25 × 2 = 1.5, and
    // a quarter of the 90 degree turn.
    cAnim::LerpFrames(&a, b, 0.25f);
    EXPECT_EQ(a[0].Pos, cVec3(1, 2, -1));
    EXPECT_EQ(a[0].Scale, cVec3(1.5f, 1, 1));
    const float half = float(M_PI / 16);  // an eighth of the quarter turn
    ExpectNear(a[0].Orient, cQuat(0, 0, std::sin(half), std::cos(half)), 1e-6f);
}

/* ==== editing ==== */

TEST(cAnim, BoundsAroundJointPositions) {
    cAnim anim = Clip(30, {{Pose(cVec3(1, -2, 3)), Pose(cVec3(-1, 5, 0))}}, {cBounds::Zero});
    // The added frame has no joints. UpdateBounds grows Bounds from one entry to two and gives
    // that frame an empty box.
    anim.Frames.Add(cList<cAnim::FrameJoint>());
    anim.UpdateBounds();
    ASSERT_EQ(anim.Bounds.Count(), 2);
    // Frame 0's joints at (1, -2, 3) and (-1, 5, 0) span x -1 to 1, y -2 to 5 and z 0 to 3.
    EXPECT_EQ(anim.Bounds[0], cBounds(cVec3(-1, -2, 0), cVec3(1, 5, 3)));
    ExpectEmptyBox(anim.Bounds[1]);
}

TEST(cAnim, BoundsAroundTheSkinnedModel) {
    cModel model = ModelWithIdentityBinds(2);
    model.Meshes.SetCount(1);
    // Two vertices follow joint 0 and one follows joint 1; with identity binds each vertex moves
    // by its joint's position.
    for (const cVec3& p : {cVec3(0, 0, 0), cVec3(1, 1, 1)}) model.Meshes[0].AnimVertices.Add(AnimVertex(p, {0}, {1}));
    model.Meshes[0].AnimVertices.Add(AnimVertex(cVec3(0, 0, 0), {1}, {1}));
    cAnim anim = Clip(30, {{Pose(cVec3(10, 0, 0)), Pose(cVec3(0, -3, 0))}, {Pose(cVec3(0, 0, 5)), Pose(cVec3(0, 0, 0))}});
    anim.UpdateBounds(model);
    ASSERT_EQ(anim.Bounds.Count(), 2);
    // In frame 0, joint 0 at (10, 0, 0) moves its vertices to (10, 0, 0) and (11, 1, 1), and joint
    // 1 moves the third to (0, -3, 0).
    EXPECT_EQ(anim.Bounds[0], cBounds(cVec3(0, -3, 0), cVec3(11, 1, 1)));
    // The model's boxes are at least a tenth thick on every axis.
    EXPECT_EQ(anim.Bounds[1].Min, cVec3(0, 0, 0));
    // Frame 1 gives (0, 0, 5) and (1, 1, 6) from joint 0 and the origin from joint 1.
    EXPECT_EQ(anim.Bounds[1].Max, cVec3(1, 1, 6));

    // A static model or another joint count: the joint positions.
    model.IsStatic = true;
    anim.UpdateBounds(model);
    EXPECT_EQ(anim.Bounds[0], cBounds(cVec3(0, -3, 0), cVec3(10, 0, 0)));
    // A three-joint model does not match the two-joint clip, so the joint positions are used
    // again.
    model = ModelWithIdentityBinds(3);
    anim.UpdateBounds(model);
    EXPECT_EQ(anim.Bounds[1], cBounds(cVec3(0, 0, 0), cVec3(0, 0, 5)));
}

TEST(cAnim, TransformMovesPosesAndRecomputesBoxes) {
    const cBounds skinnedBox(cVec3(-9, -9, -9), cVec3(9, 9, 9));
    cAnim anim = Clip(30, {{Pose(cVec3(1, 0, 0), QuarterTurnZ), Pose(cVec3(0, 2, 0))}}, {skinnedBox});
    // The stored skinnedBox is replaced by the box of the moved joint positions (2, 2, 3) and (1,
    // 4, 3).
    anim.Transform(cMat4::Translation(cVec3(1, 2, 3)));
    EXPECT_EQ(anim.Frames[0][0].Pos, cVec3(2, 2, 3));
    EXPECT_EQ(anim.Frames[0][0].Orient, QuarterTurnZ);
    EXPECT_EQ(anim.Bounds[0], cBounds(cVec3(1, 2, 3), cVec3(2, 4, 3)));

    // A quarter turn about z: x goes to y, and the turn is applied after the
    // joint's own.
    anim.Transform(cMat4::RotationZ(90));
    // (2, 2, 3) turned a quarter about z becomes (-2, 2, 3); two quarter turns make the half turn
    // (0, 0, 1, 0).
    ExpectNear(anim.Frames[0][0].Pos, cVec3(-2, 2, 3), 1e-5f);
    ExpectNear(anim.Frames[0][0].Orient, cQuat(0, 0, 1, 0), 1e-6f);
    ExpectNear(anim.Frames[0][1].Orient, QuarterTurnZ, 1e-6f);
    EXPECT_EQ(anim.Frames[0][1].Scale, cVec3(1, 1, 1));

    // Boxes that do not match the frames: nothing happens.
    anim.Bounds.Add(skinnedBox);
    anim.Transform(cMat4::Translation(cVec3(5, 5, 5)));
    ExpectNear(anim.Frames[0][0].Pos, cVec3(-2, 2, 3), 1e-5f);
}

TEST(cAnim, ReSampleSpreadsFramesOverTheSameDuration) {
    // 31 frames at 30 fps last one second. The count grows by 60 / 30 to 62, spread so that frame
    // i stands at 30 i / 61 and the last lands on the old last frame.
    cAnim anim = CountingClip(31, 30);
    anim.ReSample(60);
    ASSERT_EQ(anim.Frames.Count(), 62);
    ASSERT_EQ(anim.Bounds.Count(), 62);
    EXPECT_EQ(anim.Fps, 60);
    EXPECT_EQ(anim.Hierarchy.Count(), 1);
    for (int i = 0; i < 62; i++) {
        EXPECT_NEAR(anim.Frames[i][0].Pos.x, 30.0 * i / 61.0, 1e-4) << i;
        // Each box is rebuilt from its new joint position.
        EXPECT_EQ(anim.Bounds[i].Min, anim.Frames[i][0].Pos);
    }
    EXPECT_EQ(anim.Frames[61][0].Pos.x, 30);
}

TEST(cAnim, ReSampleLeavesClipsItCannotOrNeedNotChange) {
    struct Case {
        int frames, fps, newFps;
    } cases[] = {
        {31, 30, 30},         // the same rate
        {31, 30, 0},          // no rate
        {31, 30, -60},        // no rate
        {1, 30, 60},          // nothing to spread
        {31, 30, INT_MAX},    // billions of frames
        {3000, 1, 1 << 20},   // past the frame limit
    };
    // Each case must leave frames and rate untouched. 31 frames scaled by INT_MAX / 30, or 3000 by
    // 1 << 20, is more frames than the test allows.
    for (const Case& c : cases) {
        cAnim anim = CountingClip(c.frames, c.fps);
        anim.ReSample(c.newFps);
        EXPECT_EQ(anim.Frames.Count(), c.frames) << c.newFps;
        EXPECT_EQ(anim.Fps, c.fps);
    }
    // Few frames, but past a gigabyte of poses.
    const std::vector<cAnim::FrameJoint> wideFrame(30000, Pose(cVec3(0, 0, 0)));
    // Two frames at 1 fps resampled to 1 << 19 fps would need about a million frames of 30000
    // joints each.
    cAnim wide = Clip(1, {wideFrame, wideFrame});
    wide.ReSample(1 << 19);
    EXPECT_EQ(wide.Frames.Count(), 2);
}

TEST(cAnim, ReSampleWithoutARateGivesTwoCopiesOfTheFirstFrame) {
    cAnim anim = CountingClip(5, 0);
    // The turn marks frame 0, so the test can tell its copies from any other frame's pose.
    anim.Frames[0][0].Orient = QuarterTurnZ;
    anim.ReSample(24);
    ASSERT_EQ(anim.Frames.Count(), 2);
    EXPECT_EQ(anim.Fps, 24);
    for (int i = 0; i < 2; i++) ExpectPoseEq(anim.Frames[i][0], Pose(cVec3(0, 0, 0), QuarterTurnZ));
}

TEST(cAnim, CropKeepsTheFramesBetweenTheRoundedEnds) {
    struct Case {
        float start, end;
        int first, count;  // count 60: unchanged
    } cases[] = {
        {0, 1, 0, 30},
        {0.5f, 1.0f, 15, 15},
        {-3, 100, 0, 59},  // the last frame is the end and is not kept
        {0.51f, 0.53f, 0, 60},
        {1, 0.5f, 0, 60},
        {NAN, 1, 0, 30},
        {-1e30f, 1e30f, 0, 59},
    };
    // At 30 fps the ends round to frame indices, and the frames from start up to, but not
    // including, end stay: 0.5 s to 1 s keeps frames 15 to 29. A reversed or very narrow range
    // leaves all 60, and a NaN start counts as 0.
    for (const Case& c : cases) {
        cAnim anim = CountingClip(60, 30);
        anim.Crop(c.start, c.end);
        ASSERT_EQ(anim.Frames.Count(), c.count) << c.start << " " << c.end;
        ASSERT_EQ(anim.Bounds.Count(), c.count);
        EXPECT_EQ(anim.Frames[0][0].Pos.x, float(c.first));
        // Each CountingClip box's Min.x equals its frame's x, so this checks that the last kept
        // box belongs to the last kept frame.
        EXPECT_EQ(anim.Bounds[c.count - 1].Min.x, float(c.first + c.count - 1));
        EXPECT_EQ(anim.Fps, 30);
    }
}

TEST(cAnim, SmoothReplacesInnerFramesInOrder) {
    // Each inner frame becomes the mean of the frame before, already smoothed, and the frame
    // after, while the ends stay. Here (0 + 2) / 2 and its like give (1, 2, 3), and the middle
    // orientation returns to identity.
    cAnim three = Clip(30, {{Pose(cVec3(0, 0, 0))}, {Pose(cVec3(9, 9, 9), QuarterTurnZ)}, {Pose(cVec3(2, 4, 6))}});
    three.Smooth();
    ExpectPoseEq(three.Frames[0][0], Pose(cVec3(0, 0, 0)));
    ExpectPoseEq(three.Frames[1][0], Pose(cVec3(1, 2, 3)));
    ExpectPoseEq(three.Frames[2][0], Pose(cVec3(2, 4, 6)));
    EXPECT_EQ(three.Bounds[1].Min, cVec3(9, 9, 9));  // boxes stay

    // Each step starts from the frame before, already smoothed.
    cAnim four = CountingClip(4, 30);
    four.Frames[1][0].Pos.x = 8;
    four.Frames[2][0].Pos.x = 0;
    four.Smooth();
    EXPECT_EQ(four.Frames[1][0].Pos.x, 0);  // (0 + 0) / 2
    EXPECT_EQ(four.Frames[2][0].Pos.x, 1.5f);  // (0 + 3) / 2

    // Two frames have no inner frame, so frame 1 keeps x = 1.
    cAnim two = CountingClip(2, 30);
    two.Smooth();
    EXPECT_EQ(two.Frames[1][0].Pos.x, 1);
}

/* ==== drawing ==== */

namespace {

// A two-frame clip of three joints in a chain, drawn through the recording
// back end with a viewer looking down -Z from (0, 0, 10) at a 200 x 200
// viewport; "Calibri 11" is a small font of 5 x 8 glyphs that advance by 7,
// line height 13.
class cAnimDraw : public ::testing::Test {
protected:
    // m_Render is used through ->, and its Draws and Calls record what reached the back end.
    RecordingRenderer m_Render;
    cAnim m_Clip = Clip(10, {{Pose(cVec3(0, 0, 0)), Pose(cVec3(1, 0, 0)), Pose(cVec3(1, 1, 0))},
                             {Pose(cVec3(0, 0, 1)), Pose(cVec3(3, 0, 1)), Pose(cVec3(3, 2, 1))}});

    void SetUp() override {
        std::vector<GlyphSpec> glyphs = GlyphRange(32, 126, 5, 8, 7);
        ASSERT_TRUE(WriteTree(TestDataFolder() + "/Fonts/Calibri 11.cFont",
                              FontBytes(10, 0, 13, uint32_t(glyphs.size()), glyphs, 1)));
        static cViewer viewer;  // outlives the test: the renderer keeps pointing at it
        viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 90, cRect(0, 0, 200, 200), 1, 100);
        cRender::SetViewer(&viewer);
        // Clearing here means each test sees only the calls made after SetUp.
        m_Render->Clear();
    }

    // Keeps, in recorded order, the draws whose shader is the one named.
    std::vector<const RecordingRender::Draw*> DrawsWith(const char* shader) const {
        std::vector<const RecordingRender::Draw*> draws;
        for (const RecordingRender::Draw& d : m_Render->Draws)
            if (ShaderOf(*m_Render, d) == shader) draws.push_back(&d);
        return draws;
    }
    // Colored draws without indices are the bones, and indexed ones are the boxes; the ends come
    // in pairs, parent first.
    std::vector<cVertex::PositionColored> LineEnds() const {
        std::vector<cVertex::PositionColored> ends;
        for (const RecordingRender::Draw* d : DrawsWith("Colored"))
            if (d->Indices.empty()) {
                EXPECT_EQ(d->Topology, cTopology::Lines);
                for (const auto& v : VerticesOf<cVertex::PositionColored>(*d)) ends.push_back(v);
            }
        return ends;
    }
};

}  // namespace

TEST_F(cAnimDraw, BonesBoxAndNamesOfAFrame) {
    cMat4 world = cMat4::Translation(0, 0, 2);
    // The world matrix is set first so the test can check that the colored draws keep it and that
    // it is restored afterwards.
    cRender::SetWorldMatrix(world);
    m_Clip.DrawFrame(1, true, true);

    // Bones from each parent to its child, in white, as stored (the world
    // matrix applies on the GPU).
    const uint32_t white = cVertex::PackColor(cColor::White);
    std::vector<cVertex::PositionColored> ends = LineEnds();
    ASSERT_EQ(ends.size(), 4u);
    // Frame 1's joints are (0, 0, 1), (3, 0, 1) and (3, 2, 1): two bones and four ends.
    const cVec3 expectedEnds[4] = {cVec3(0, 0, 1), cVec3(3, 0, 1), cVec3(3, 0, 1), cVec3(3, 2, 1)};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(ends[size_t(i)].Pos, expectedEnds[i]) << i;
        EXPECT_EQ(ends[size_t(i)].Color, white) << i;
    }

    // The frame's box: eight green corners spanning the joints.
    int boxes = 0;
    for (const RecordingRender::Draw* d : DrawsWith("Colored")) {
        if (d->Indices.empty()) continue;
        boxes++;
        std::vector<cVertex::PositionColored> corners = VerticesOf<cVertex::PositionColored>(*d);
        ASSERT_EQ(corners.size(), 8u);
        EXPECT_EQ(corners[0].Pos, cVec3(0, 0, 1));
        // Corners 0 and 6 are the box's min and max.
        EXPECT_EQ(corners[6].Pos, cVec3(3, 2, 1));
        EXPECT_EQ(corners[0].Color, cVertex::PackColor(cColor::Green));
    }
    EXPECT_EQ(boxes, 1);

    // Names in blue, each text centred where the world matrix and the viewer
    // put its joint: 90 degrees, so window x = 100 + 100 x / (10 - z).
    std::vector<const RecordingRender::Draw*> names = DrawsWith("Font");
    ASSERT_EQ(names.size(), 3u);
    const char* texts[3] = {"Joint0", "Joint1", "Joint2"};
    for (int j = 0; j < 3; j++) {
        cVec3 p = m_Clip.Frames[1][j].Pos + cVec3(0, 0, 2);
        float depth = 10 - p.z;
        // floor(v + 0.5) rounds halves up. Joint 1 lands at (3, 0, 3), depth 7, so sx = floor(100
        // + 300 / 7 + 0.5) = 143.
        int sx = int(std::floor(100 + 100 * p.x / depth + 0.5f)), sy = int(std::floor(100 + 100 * p.y / depth + 0.5f));
        // Six glyphs: a cell 42 wide moves left by 21, 13 high moves up by 7;
        // the first quad stands 1 right of the cell and 2 below the pen line.
        std::vector<cVertex::PositionColoredTextured> quad = VerticesOf<cVertex::PositionColoredTextured>(*names[size_t(j)]);
        ASSERT_EQ(quad.size(), 4 * strlen(texts[j]));
        EXPECT_EQ(quad[0].Pos, cVec3(float(sx - 21 + 1), float(sy + 7 - 2), 0)) << j;
        EXPECT_EQ(quad[0].Color, cVertex::PackColor(cColor::Blue));
        EXPECT_EQ(names[size_t(j)]->World, cMat4::Identity) << "the labels are placed already";
    }
    for (const RecordingRender::Draw* d : DrawsWith("Colored")) EXPECT_EQ(d->World, world);
    EXPECT_EQ(*cRender::GetWorldMatrix(), world) << "the world matrix comes back";
}

TEST_F(cAnimDraw, TimesAreSampledAndFramesClamped) {
    // A clip without frames draws nothing and loads no font.
    cAnim empty;
    // Both the frame-index form and the time form are tried.
    empty.DrawFrame(0, true, true);
    empty.DrawFrame(0.0f, true, true);
    EXPECT_TRUE(m_Render->Calls.empty());

    m_Clip.DrawFrame(0.05f, false, false);  // halfway between the frames
    std::vector<cVertex::PositionColored> ends = LineEnds();
    ASSERT_EQ(ends.size(), 4u);
    // Joint 2 halfway from (1, 1, 0) to (3, 2, 1) is (2, 1.5, 0.5).
    EXPECT_EQ(ends[3].Pos, cVec3(2, 1.5f, 0.5f));
    EXPECT_TRUE(DrawsWith("Font").empty());
    EXPECT_EQ(m_Render->Draws.size(), 2u) << "no box without bounds";

    m_Render->Clear();
    // 99 is clamped to frame 1.
    m_Clip.DrawFrame(99, false, false);
    ends = LineEnds();
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends[3].Pos, cVec3(3, 2, 1)) << "the last frame";

    // A frame shorter than the hierarchy (a broken clip) draws the bones it
    // has and reads nothing past its end.
    m_Render->Clear();
    // Frame 1 keeps two of the three joints.
    m_Clip.Frames[1].SetCount(2);
    m_Clip.DrawFrame(1, true, false);
    // One bone from joint 0 to joint 1 gives two ends, and there is one name for each joint the
    // frame has.
    EXPECT_EQ(LineEnds().size(), 2u);
    EXPECT_EQ(DrawsWith("Font").size(), 2u);
}
