/*
 * Checks the binary animation codec against a fixed header, fixture files, crafted byte strings
 * and round trips. The reader turns stored 16-bit values back into floats. Positions, scales and
 * boxes use 256/32767 per step. Orientation x, y and z use 1/32767, and w is rebuilt from those
 * three. The helpers here recompute the expected floats without going through the codec. A failed
 * decode must leave an emptied clip, and a failed encode must leave the target file untouched.
 * Encode and Decode both work at the file's current position.
 */
#include "assets/cCodecAnim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "assets/cAnim.h"
#include "tests/assets/AnimTestUtil.h"
#include "tests/assets/MeshImportTestUtil.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// One step of a stored orientation component. The round trip allows four of these, because w is
// not stored and is rebuilt from the other three.
const float Q15Step = 1.0f / 32767.0f;
// One step of a stored position, scale or box coordinate, whose range is about ±256. For example,
// a stored 128 reads as 128 · 256 / 32767 = 1.0000305.
const float Q15x256Step = 256.0f / 32767.0f;

// What the reader makes of stored values (computed here, not by the codec).
float Q15(int s) { return float(double(s) / 32767.0); }
float Q15x256(int s) { return float(double(s) * 256.0 / 32767.0); }

// Builds the pose a reader makes from nine stored values: position from the first three,
// orientation x, y, z from the next three, and scale from the last three. w is sqrt(1 − x² − y² −
// z²), clamped at zero when rounding pushes the sum past one. For (0, 0, 32767) the vector part is
// (0, 0, 1), so w comes out 0.
cAnim::FrameJoint StoredPose(const int (&s)[9]) {
    const float x = Q15(s[3]), y = Q15(s[4]), z = Q15(s[5]);
    const float w2 = 1.0f - (x * x + y * y + z * z);
    return Pose(cVec3(Q15x256(s[0]), Q15x256(s[1]), Q15x256(s[2])),
                cQuat(x, y, z, std::sqrt(w2 < 0 ? 0.0f : w2)), cVec3(Q15x256(s[6]), Q15x256(s[7]), Q15x256(s[8])));
}

// Both wrappers go through the codec the registry returns, so the tests cover that instance rather
// than a local one.
bool Encode(const cAnim& anim, cFile* file) { return AnimCodec()->Encode(anim, file); }
bool Decode(const cFile& file, cAnim* anim) { return AnimCodec()->Decode(file, anim); }

void ExpectEmptyClip(const cAnim& anim) {
    // One sum covers the hierarchy, frame and box counts and the rate; each is zero in a cleared
    // clip.
    EXPECT_EQ(anim.Hierarchy.Count() + anim.Frames.Count() + anim.Bounds.Count() + anim.Fps, 0);
}

// Two joints, two frames, values in every field; the second joint's first
// orientation has w < 0.
cAnim SampleClip() {
    // The orientation (0.48, 0, −0.64, −0.6) has length 1, so the round trip tests only how the
    // writer handles its negative w.
    cAnim anim = Clip(24, {{Pose(cVec3(1.5f, -2.25f, 100), cQuat(0, 0.6f, 0, 0.8f), cVec3(1, 2, 0.5f)),
                            Pose(cVec3(-255, 0.01f, 0), cQuat(0.48f, 0, -0.64f, -0.6f), cVec3(1, 1, 1))},
                           {Pose(cVec3(0, 0, 0)), Pose(cVec3(3, 2, 1), cQuat(0, 0, 0, -1))}});
    anim.Hierarchy[0].Name = "Pelvis";
    // Gives the second joint a parent, so a parent index other than −1 is written and read back.
    anim.Hierarchy[1].Parent = 0;
    return anim;
}

}  // namespace

TEST(cCodecAnim, RegisteredUnderItsExtension) {
    cIO::AnimCodec* codec = AnimCodec();
    ASSERT_NE(codec, nullptr);
    EXPECT_NE(dynamic_cast<cCodecAnim*>(codec), nullptr);
    EXPECT_TRUE(codec->Encodes());
}

TEST(cCodecAnim, EmptyClipIsElevenBytes) {
    cAnim anim;
    anim.Fps = 30;
    cFile file;
    ASSERT_TRUE(Encode(anim, &file));
    // This is the header a clip with a rate and nothing else produces. The fixture written by the
    // separate script has the same length.
    const unsigned char expected[11] = {0x63, 0x61, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(file.Size(), 11);
    EXPECT_EQ(0, memcmp(file.Data.Ptr(), expected, 11));
    EXPECT_EQ(LoadAssetFile("ca/empty_30fps.cAnim").Size(), 11);
}

TEST(cCodecAnim, ReadsAClipWrittenElsewhere) {
    cAnim anim;
    const cFile file = LoadAssetFile("ca/two_joints_three_frames.cAnim");
    ASSERT_TRUE(Decode(file, &anim));
    // Decode takes the file as const yet moves Pos. Here Pos must end exactly at the end of the
    // file, so no bytes are left unread.
    EXPECT_EQ(file.Pos, file.Size());
    EXPECT_EQ(anim.Fps, 30);
    ASSERT_EQ(anim.Hierarchy.Count(), 2);
    EXPECT_STREQ(anim.Hierarchy[0].Name, "Hips");
    EXPECT_STREQ(anim.Hierarchy[1].Name, "Spine");
    EXPECT_EQ(anim.Hierarchy[0].Parent, -1);
    EXPECT_EQ(anim.Hierarchy[1].Parent, 0);

    // The values the writer stored (make_ca_files.py).
    const int poses[3][2][9] = {
        {{128, -256, 3000, 0, 0, 0, 128, 128, 128}, {0, 1280, 0, 16384, 0, 0, 128, 128, 128}},
        {{256, -256, 3000, 0, 23170, 0, 128, 128, 128}, {0, 1280, 0, 0, 0, 32767, 128, 64, 256}},
        {{32767, -32768, 1, -9000, 100, 20000, 1, -1, 0}, {-1, 1, 12, 0, -32767, 0, 128, 128, 128}},
    };
    // Each box is stored as min then max on the same 256/32767 scale. The second box is all zero,
    // and the third reaches both ends of the 16-bit range.
    const int boxes[3][6] = {{-128, -256, -512, 128, 256, 512}, {0, 0, 0, 0, 0, 0}, {-32768, -1, -2, 32767, 1, 2}};
    ASSERT_EQ(anim.Frames.Count(), 3);
    ASSERT_EQ(anim.Bounds.Count(), 3);
    for (int f = 0; f < 3; f++) {
        ASSERT_EQ(anim.Frames[f].Count(), 2);
        for (int j = 0; j < 2; j++) ExpectPoseEq(anim.Frames[f][j], StoredPose(poses[f][j]));
        const int* b = boxes[f];
        EXPECT_EQ(anim.Bounds[f], cBounds(cVec3(Q15x256(b[0]), Q15x256(b[1]), Q15x256(b[2])),
                                          cVec3(Q15x256(b[3]), Q15x256(b[4]), Q15x256(b[5]))));
    }
    EXPECT_FLOAT_EQ(anim.Frames[0][0].Pos.x, 1.0000305f);  // 128 · 256 / 32767
    EXPECT_EQ(anim.Frames[1][1].Orient.w, 0);         // z = 1: w rebuilt as 0

    // No frames: the hierarchy and the rate alone.
    cAnim bare;
    // A file with joints but no frames decodes to empty frame and box lists.
    ASSERT_TRUE(Decode(LoadAssetFile("ca/no_frames.cAnim"), &bare));
    EXPECT_EQ(bare.Fps, 24);
    EXPECT_EQ(bare.Hierarchy.Count(), 2);
    EXPECT_EQ(bare.Frames.Count() + bare.Bounds.Count(), 0);
}

TEST(cCodecAnim, RefusedFilesLeaveAnEmptyClip) {
    // Refused reads are judged by ExpectEmptyClip, and SampleClip supplies a filled clip, as in
    // the crafted cases below where the target starts full.
    ExpectRefusedFilesLeaveEmpty<cAnim>("ca", "two_joints_three_frames.cAnim", 11, Decode, SampleClip, ExpectEmptyClip);
}

TEST(cCodecAnim, CountsTheBytesCannotBackAreRefusedWithTheirReason) {
    // A joint takes at least 4 bytes, a frame 18 per joint and a 12-byte box.
    const std::pair<std::string, std::string> cases[] = {
        {std::string("ca\0\x1e\0\xff\x7f", 7) + std::string(100, '\0'),
         "Animation file: 32767 joints need at least 131068 bytes, and 100 bytes are left"},
        {AnimFileBytes(1, 16777216, 3000),
         "Animation file: 16777216 frames need at least 503316480 bytes, and 3000 bytes are left"},
        {AnimFileBytes(0, 16777216, 3000), "Animation file: 16777216 frames need at least 201326592 bytes"},
        {AnimFileBytes(2, 100, 100 * 48 - 1), "Animation file: 100 frames need at least 4800 bytes, and 4799 bytes"},
    };
    // Each crafted header names a count the bytes after it cannot hold. One joint over 16777216
    // frames needs (18 + 12) × 16777216 = 503316480 bytes. Two joints over 100 frames need (36 +
    // 12) × 100 = 4800 bytes, so 4799 is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        cFile file;
        file.Copy(c.first.data(), int(c.first.size()), "crafted");
        // The clip starts full, so an empty result shows that the refusal cleared it.
        cAnim anim = SampleClip();
        bool read = true;
        const std::string log = LoggedDuring([&] { read = Decode(file, &anim); });
        EXPECT_FALSE(read);
        ExpectEmptyClip(anim);
        EXPECT_NE(log.find(c.second), std::string::npos) << log;
    }
    // Exactly 4800 bytes after the header are enough: meeting the bound is accepted.
    const std::string backed = AnimFileBytes(2, 100, 100 * 48);
    cFile file;
    file.Copy(backed.data(), int(backed.size()), "crafted");
    cAnim anim;
    ASSERT_TRUE(Decode(file, &anim));
    ASSERT_EQ(anim.Frames.Count(), 100);
    EXPECT_EQ(anim.Frames[99].Count(), 2);
    EXPECT_EQ(anim.Bounds.Count(), 100);
}

TEST(cCodecAnim, RoundTripKeepsTheClipWithinItsSteps) {
    const cAnim anim = SampleClip();
    cFile file;
    ASSERT_TRUE(Encode(anim, &file));
    cAnim back;
    // Encode moves Pos, so it is set back to the start before the read.
    file.Pos = 0;
    ASSERT_TRUE(Decode(file, &back));

    EXPECT_EQ(back.Fps, 24);
    ASSERT_EQ(back.Hierarchy.Count(), 2);
    EXPECT_STREQ(back.Hierarchy[0].Name, "Pelvis");
    EXPECT_EQ(back.Hierarchy[1].Parent, 0);
    ASSERT_EQ(back.Frames.Count(), 2);
    for (int f = 0; f < 2; f++) {
        for (int j = 0; j < 2; j++) {
            const cAnim::FrameJoint& a = anim.Frames[f][j];
            const cAnim::FrameJoint& b = back.Frames[f][j];
            // Positions and scales come back within one 256/32767 step.
            ExpectNear(b.Pos, a.Pos, Q15x256Step);
            ExpectNear(b.Scale, a.Scale, Q15x256Step);
            // The reader rebuilds w as a square root, so it is never negative.
            EXPECT_GE(b.Orient.w, 0);
            // w < 0 comes back negated: the same rotation.
            ExpectNear(b.Orient, a.Orient.w < 0 ? -a.Orient : a.Orient, 4 * Q15Step);
        }
        // Boxes also come back within one step of their stored scale.
        ExpectNear(back.Bounds[f].Min, anim.Bounds[f].Min, Q15x256Step);
        ExpectNear(back.Bounds[f].Max, anim.Bounds[f].Max, Q15x256Step);
    }
}

TEST(cCodecAnim, EncodeRefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* what;
        void (*spoil)(cAnim*);
    } cases[] = {
        {"a position of 300", [](cAnim* a) { a->Frames[0][1].Pos.y = 300; }},
        {"a position of -257", [](cAnim* a) { a->Frames[1][0].Pos.z = -257; }},
        {"a scale of 1000", [](cAnim* a) { a->Frames[1][1].Scale.x = 1000; }},
        {"a NaN position", [](cAnim* a) { a->Frames[0][0].Pos.x = NAN; }},
        {"an infinite box", [](cAnim* a) { a->Bounds[1].Max.z = INFINITY; }},
        {"an empty box", [](cAnim* a) { a->Bounds[0] = cBounds::Empty; }},
        {"an orientation of length 2", [](cAnim* a) { a->Frames[0][0].Orient = cQuat(0, 2, 0, 0); }},
        {"Fps 0x8000", [](cAnim* a) { a->Fps = 0x8000; }},
        {"a negative Fps", [](cAnim* a) { a->Fps = -1; }},
        {"0x8000 joints", [](cAnim* a) { a->Hierarchy.SetCount(0x8000); }},
        {"long name", [](cAnim* a) { a->Hierarchy[0].Name = std::string(0x8000, 'j').c_str(); }},
        {"zero byte in a name", [](cAnim* a) { a->Hierarchy[1].Name.Copy("a\0b", 0, 3); }},
        {"parent = joint count", [](cAnim* a) { a->Hierarchy[0].Parent = 2; }},
        {"parent below -1", [](cAnim* a) { a->Hierarchy[1].Parent = -2; }},
        {"a short frame", [](cAnim* a) { a->Frames[1].SetCount(1); }},
        {"a box too few", [](cAnim* a) { a->Bounds.SetCount(1); }},
        {"a box too many", [](cAnim* a) { a->Bounds.Add(cBounds::Zero); }},
    };
    for (const Case& c : cases) {
        cAnim anim = SampleClip();
        c.spoil(&anim);
        cFile file;
        // The target holds two bytes with Pos between them. A refused encode must leave the size
        // at 2, so every check happens before anything is inserted.
        file.Copy("xy", 2, "kept");
        file.Pos = 1;
        EXPECT_FALSE(Encode(anim, &file)) << c.what;
        EXPECT_EQ(file.Size(), 2) << c.what;
    }
    // The ends of the ranges still go through.
    cAnim anim = SampleClip();
    // These are the edges of the accepted ranges: rate 0x7FFF, positions of exactly ±256, and a
    // unit orientation with w = 0. All of them come back exactly.
    anim.Fps = 0x7FFF;
    anim.Frames[0][0].Pos = cVec3(256, -256, 256);
    anim.Frames[0][1].Orient = cQuat(1, 0, 0, 0);
    cFile file;
    ASSERT_TRUE(Encode(anim, &file));
    cAnim back;
    file.Pos = 0;
    ASSERT_TRUE(Decode(file, &back));
    EXPECT_EQ(back.Fps, 0x7FFF);
    EXPECT_EQ(back.Frames[0][0].Pos, cVec3(256, -256, 256));
    EXPECT_EQ(back.Frames[0][1].Orient, cQuat(1, 0, 0, 0));
}

TEST(cCodecAnim, ReadsAndWritesAtTheFilePosition) {
    const cAnim first = SampleClip();
    cAnim second;
    second.Fps = 60;
    cFile file;
    file.Copy("<>", 2, "framed");
    file.Pos = 1;
    ASSERT_TRUE(Encode(second, &file));  // inserted between the two bytes
    file.Pos = 1;
    ASSERT_TRUE(Encode(first, &file));   // and before the second clip
    EXPECT_EQ(file.Data[0], '<');
    EXPECT_EQ(file.Data.Last(), '>');

    // Reading from 1 meets the last-inserted clip first, since it went in ahead of the 60 fps one.
    // After both reads, Pos rests on the closing '>'.
    file.Pos = 1;
    cAnim a, b;
    // Each call continues from where the previous one left Pos.
    ASSERT_TRUE(cCodecAnimDecode(file, &a));
    ASSERT_TRUE(cCodecAnimDecode(file, &b));
    EXPECT_EQ(file.Pos, file.Size() - 1);
    EXPECT_EQ(a.Frames.Count(), 2);
    EXPECT_EQ(b.Fps, 60);
}
