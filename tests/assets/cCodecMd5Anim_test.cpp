/*
 * Checks the MD5 text animation reader at two levels. The parsed form's SetFrame builds each
 * joint's pose from the base frame, from the frame values picked by the joint's flags and start
 * index, and from its parent's pose. The codec's Decode fills a clip whose every frame is turned
 * into the engine's axes at half scale. Broken texts must fail and leave the clip empty. Counts
 * are checked against the bytes that follow them, and each refusal's reason goes to the log. Most
 * cases take the fixture and replace one piece of its text.
 */
#include "assets/cCodecMd5Anim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assets/cAnim.h"
#include "tests/assets/MeshImportTestUtil.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/foundation/ExpectNear.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Looks the codec up in the registry by its extension.
cIO::AnimCodec* Md5Codec() { return AnimCodecFor("md5anim"); }

std::string ThreeFrames() { return ReadText(AssetDataPath("md5anim/three_frames.md5anim")); }

// The fixture with one text replaced.
std::string ThreeFramesWith(const std::string& what, const std::string& with) { return Replaced(ThreeFrames(), what, with); }

// The vector part of a quaternion, for exact checks that leave out w; w is rebuilt and compared
// with a tolerance.
cVec3 Xyz(const cQuat& q) { return cVec3(q.x, q.y, q.z); }

}  // namespace

TEST(cCodecMd5Anim, FlagsTakeTheirValuesFromTheStartIndexOn) {
    cCodecMd5_Anim md5;
    ASSERT_TRUE(md5.Load(TextFile(ThreeFrames())));
    ASSERT_EQ(md5.Hierarchy.Count(), 4);
    EXPECT_EQ(md5.Hierarchy[1].Flags, 63);
    EXPECT_EQ(md5.FrameRate, 24);
    ASSERT_EQ(md5.Frames.Count(), 3);
    // Frame 2 has no block in the fixture, so its value list stays empty.
    EXPECT_EQ(md5.Frames[2].Count(), 0);  // never given

    // SetFrame fills Joints from the base frame, replaced by this frame's values wherever a
    // joint's flags select them.
    md5.SetFrame(0);
    // Flags 63 from 6: position and orientation from values 6 to 11.
    EXPECT_EQ(md5.Joints[1].Pos, cVec3(0.5f, 0.25f, 0.2f));
    EXPECT_EQ(Xyz(md5.Joints[1].Orient), cVec3(0, 0, 0.6f));
    EXPECT_NEAR(md5.Joints[1].Orient.w, -0.8f, 1e-6f);
    // Flags 56 from 6: the orientation from values 6 to 8, the base position.
    EXPECT_EQ(md5.Joints[2].Pos, cVec3(7, 8, 9));
    EXPECT_EQ(Xyz(md5.Joints[2].Orient), cVec3(0.5f, 0.25f, 0.2f));
    // The reader rebuilds w as the negative root, −sqrt(0.6475) ≈ −0.805, as it did for the first
    // joint's −0.8.
    EXPECT_NEAR(md5.Joints[2].Orient.w, -std::sqrt(1 - 0.25f - 0.0625f - 0.04f), 1e-6f);
    // The child follows its parent: (0.5, 0.25, 0.2) + (1, 0, 0) turned by
    // the parent's rows (0.28, -0.96, 0), (0.96, 0.28, 0), (0, 0, 1).
    ExpectNear(md5.Joints[3].Pos, cVec3(0.78f, -0.71f, 0.2f), 1e-6f);
    ExpectNear(md5.Joints[3].Orient, cQuat(0, 0, -0.6f, 0.8f), 1e-6f);  // parent ⊗ (0, 0, 0, -1)
    // ParentJoint points into the same Joints array.
    EXPECT_EQ(md5.Joints[3].ParentJoint, &md5.Joints[1]);

    md5.SetFrame(1);
    // In frame 1 the changed values move the child to (1, 0.6, 0).
    ExpectNear(md5.Joints[3].Pos, cVec3(1, 0.6f, 0), 1e-6f);

    // A frame without a block, and indices past either end, clamp to frames.
    for (int frame : {2, 99}) {
        md5.SetFrame(frame);
        EXPECT_EQ(md5.Joints[1].Pos, cVec3(1, 2, 3));
        EXPECT_EQ(md5.Joints[2].Pos, cVec3(7, 8, 9));
        ExpectNear(md5.Joints[3].Pos, cVec3(1.28f, 1.04f, 3), 1e-6f);
    }
    // An index below zero reads frame 0's values.
    md5.SetFrame(-5);
    EXPECT_EQ(md5.Joints[1].Pos, cVec3(0.5f, 0.25f, 0.2f));
}

TEST(cCodecMd5Anim, ClipGetsTheEnginesAxesInEveryFrame) {
    cAnim anim;
    // The "all" joint's parent becomes −3, to show that any negative parent turns into −1.
    ASSERT_TRUE(Md5Codec()->Decode(TextFile(ThreeFramesWith("\"all\"\t-1", "\"all\"\t-3")), &anim));
    EXPECT_EQ(anim.Fps, 24);
    EXPECT_EQ(anim.Hierarchy[1].Parent, -1);  // any negative parent is none
    ASSERT_EQ(anim.Hierarchy.Count(), 4);
    EXPECT_EQ(anim.Hierarchy[3].Name, "child");
    EXPECT_EQ(anim.Hierarchy[3].Parent, 1);
    EXPECT_EQ(anim.Hierarchy[0].Parent, -1);
    ASSERT_EQ(anim.Frames.Count(), 3);
    ASSERT_EQ(anim.Bounds.Count(), 3);
    for (int f = 0; f < 3; f++) {
        ASSERT_EQ(anim.Frames[f].Count(), 4);
        // MD5 has no scale, so every scale is 1.
        for (int j = 0; j < 4; j++) EXPECT_EQ(anim.Frames[f][j].Scale, cVec3(1, 1, 1));
        ExpectNear(anim.Frames[f][0].Pos, cVec3(0, 5, 0), 1e-6f);  // (0, 0, 10) -> (0.5·x, 0.5·z, -0.5·y)
        // The untouched root turned into the engine's axes: +Z of the file is +Y.
        ExpectNear(cVec3(0, 0, 1) * anim.Frames[f][0].Orient.ToMat3(), cVec3(0, 1, 0), 1e-6f);
    }
    ExpectNear(anim.Frames[1][3].Pos, cVec3(0.5f, 0, -0.3f), 1e-6f);
    ExpectNear(anim.Frames[0][1].Pos, cVec3(0.25f, 0.1f, -0.125f), 1e-6f);
}

TEST(cCodecMd5Anim, BrokenTextsFailWithAnEmptyClip) {
    // Each case breaks one rule, such as: frame indices in [0, numFrames), exactly
    // numAnimatedComponents values per frame, a joint's values fitting that count from a
    // non-negative start, parents below the joint count, fixed token counts per line, no count
    // restated after a frame, and counts the file can back.
    const std::pair<const char*, std::string> cases[] = {
        {"frame index equal to numFrames", ThreeFramesWith("frame 1 {", "frame 3 {")},
        {"negative frame index", ThreeFramesWith("frame 1 {", "frame -1 {")},
        {"one value short", ThreeFramesWith("0 0 0 0 0 0 0 0.6 0 0.6 0 0", "0 0 0 0 0 0 0 0.6 0 0.6 0")},
        {"one value more", ThreeFramesWith("0 0 0 0 0 0 0 0.6 0 0.6 0 0", "0 0 0 0 0 0 0 0.6 0 0.6 0 0 1")},
        {"value that does not parse", ThreeFramesWith("0.5 0.25 0.2", "0.5 x 0.2")},
        {"hierarchy short of numJoints", ThreeFramesWith("\t\"child\"\t1 0 0\t// follows \"all\"\n", "")},
        {"hierarchy line of three tokens", ThreeFramesWith("\"child\"\t1 0 0", "\"child\"\t1 0")},
        {"parent past the joints", ThreeFramesWith("\"child\"\t1 0 0", "\"child\"\t4 0 0")},
        {"values past numAnimatedComponents", ThreeFramesWith("\"turn\"\t-1 56 6", "\"turn\"\t-1 56 10")},
        {"negative start index", ThreeFramesWith("\"turn\"\t-1 56 6", "\"turn\"\t-1 56 -1")},
        {"base frame line of five tokens", ThreeFramesWith("( 7 8 9 ) ( 0 0 0 )", "( 7 8 9 ) ( 0 0 )")},
        {"base frame short of numJoints", ThreeFramesWith("\t( 1 0 0 ) ( 0 0 0 )\n}", "}")},
        {"count restated after a frame", ThreeFramesWith("frame 1 {\n\t0 0 0 0 0 0 0 0.6 0 0.6 0 0",
                                                          "numAnimatedComponents 13\nframe 1 {\n\t0 0 0 0 0 0 0 0.6 0 0.6 0 0 0")},
        {"count larger than the file", ThreeFramesWith("numFrames 3", "numFrames 2000000000")},
        {"negative count", ThreeFramesWith("numJoints 4", "numJoints -4")},
        {"frame rate that does not parse", ThreeFramesWith("frameRate 24", "frameRate x")},
        {"end of file inside a frame", ThreeFramesWith("0 0 0 0 0 0 0 0.6 0 0.6 0 0\n}", "0 0 0 0 0 0 0 0.6 0 0.6 0 0\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        cAnim anim;
        // A good decode fills the clip first, so the empty result after the failing one shows that
        // the failure cleared it.
        ASSERT_TRUE(Md5Codec()->Decode(TextFile(ThreeFrames()), &anim));
        EXPECT_FALSE(Md5Codec()->Decode(TextFile(c.second), &anim));
        EXPECT_EQ(anim.Hierarchy.Count() + anim.Frames.Count() + anim.Bounds.Count() + anim.Fps, 0);
    }
}

TEST(cCodecMd5Anim, PosesAreBoundedBeforeTheyAreMade) {
    // Two count lines and padding: 20 000 frames of 1 000 joints would be
    // 800 MB of poses from a 26 kB text.
    const std::string text = "numFrames 20000\nnumJoints 1000\n// " + std::string(26000, 'x') + "\n";
    cAnim anim;
    // By the 10-byte frame bound, 20000 frames need 200000 bytes, far more than the 26000 bytes of
    // padding.
    EXPECT_FALSE(Md5Codec()->Decode(TextFile(text), &anim));
    // Padding for the shortest text of 200 frames and 100 joints.
    const std::string fewer = "numFrames 200\nnumJoints 100\n// " + std::string(4000, 'x') + "\n";
    // 200 × 10 + 100 × 20 = 4000 bytes, met by the padding. The frames have no blocks, yet each
    // still gets 100 joints.
    ASSERT_TRUE(Md5Codec()->Decode(TextFile(fewer), &anim));
    EXPECT_EQ(anim.Frames.Count(), 200);
    EXPECT_EQ(anim.Frames[199].Count(), 100);
}

TEST(cCodecMd5Anim, CountsTheTextCannotHoldAreRefusedWithTheirReason) {
    // Shortest texts: a frame "frame 0\n}\n" (10 bytes), a joint "a 0 0 0\n"
    // and "0 0 0 0 0 0\n" (20), an animated component "0 " (2).
    const std::pair<std::string, std::string> cases[] = {
        {"numFrames 16777216\n" + Padding(4000),
         "MD5 text: \"numFrames 16777216\" needs at least 167772160 bytes of entries, and 4000 bytes follow"},
        {"numJoints 16777216\n" + Padding(4000),
         "MD5 text: \"numJoints 16777216\" needs at least 335544320 bytes of entries, and 4000 bytes follow"},
        {"numAnimatedComponents 16777216\n" + Padding(4000),
         "\"numAnimatedComponents 16777216\" needs at least 33554432 bytes of entries, and 4000 bytes follow"},
        {"numFrames 30\n" + Padding(298), "\"numFrames 30\" needs at least 300 bytes of entries, and 298 bytes follow"},
        // Either count fits the text after it; both together do not.
        {"numFrames 300\nnumJoints 100\n" + Padding(3000),
         "\"numJoints 100\" needs at least 2000 bytes of entries, more than the 3028 bytes of the file leave beside the "
         "entries of the counts before it"},
        // Text enough for every frame and joint, but 20 million poses.
        {"numFrames 20000\nnumJoints 1000\n" + Padding(230000),
         "MD5 animation: 20000 frames of 1000 joints are more than 16777216 poses; refused"},
    };
    // Each bound multiplies a count by its shortest entry: 16777216 × 10, × 20 and × 2 give the
    // three large figures. In the paired case, the 3028-byte file minus 3000 for 300 frames leaves
    // 28, short of the 2000 that 100 joints need. The last case passes the text bounds, 220000 of
    // 230000, but 20000 × 1000 = 20 million poses exceed 16777216.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        cAnim anim;
        bool read = true;
        const std::string log = LoggedDuring([&] { read = Md5Codec()->Decode(TextFile(c.first), &anim); });
        EXPECT_FALSE(read);
        // A refusal leaves both lists empty.
        EXPECT_EQ(anim.Frames.Count() + anim.Hierarchy.Count(), 0);
        EXPECT_NE(log.find(c.second), std::string::npos) << log;
    }

    // The shortest frames, the last at the end of the file without a line break.
    cAnim anim;
    // These two frames take 19 bytes, because the final "frame 1\n}" is 9 bytes, one less than the
    // bound counts per frame.
    ASSERT_TRUE(Md5Codec()->Decode(TextFile("numFrames 2\nframe 0\n}\nframe 1\n}"), &anim));
    EXPECT_EQ(anim.Frames.Count(), 2);
    // 299 bytes pass where 298 failed. The last frame may lack its line break, so 30 × 10 − 1 is
    // enough.
    ASSERT_TRUE(Md5Codec()->Decode(TextFile("numFrames 30\n" + Padding(299)), &anim));
    EXPECT_EQ(anim.Frames.Count(), 30);
}
