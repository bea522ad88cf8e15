/*
 * Checks the binary camera codec, whose file holds a frame rate and a list of shots. Each shot has
 * a name, near and far planes, a start frame, and keys of position, orientation and field of view.
 * In the round trip, positions and planes come back exactly. The field of view is stored as a
 * signed 16-bit value on a 256/32767 scale and comes back within one step. Orientations with w < 0
 * return negated, which is the same rotation. Failed decodes must leave an empty path and failed
 * encodes an unchanged file.
 */
#include "assets/cCodecCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "assets/cCamera.h"
#include "foundation/cBytes.h"
#include "tests/assets/AnimTestUtil.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// What the reader makes of a stored field of view (computed here).
float StoredFov(int s) { return float(double(s) * 256.0 / 32767.0); }

// Both wrappers use the codec the registry returns.
bool Encode(const cCamera& camera, cFile* file) { return CameraCodec()->Encode(camera, file); }
bool Decode(const cFile& file, cCamera* camera) { return CameraCodec()->Decode(file, camera); }

// A cleared path has rate 0 and no shots.
void ExpectEmptyPath(const cCamera& camera) {
    EXPECT_EQ(camera.Fps, 0);
    EXPECT_EQ(camera.Shots.Count(), 0);
}

cCamera::Key Key(const cVec3& pos, const cQuat& orient, float fov) {
    cCamera::Key key;
    key.Pos = pos;
    key.Orient = orient;
    key.Fov = fov;
    return key;
}

// Two shots with values in every field; the second key's orientation has
// w < 0.
cCamera SamplePath() {
    cCamera camera;
    camera.Fps = 30;
    cCamera::Camera shot;
    shot.Name = "Crane";
    shot.ZNear = 0.25f;
    // A far plane of 1e6 and a position of 1e5 still come back exactly in the round trip, unlike
    // the field of view, which is held to about ±256.
    shot.ZFar = 1e6f;
    shot.StartFrame = 90;
    shot.Keys.Add(Key(cVec3(1.5f, -2.25f, 1e5f), cQuat(0, 0.6f, 0, 0.8f), 67.5f));
    // A field of view of −20 gives a negative stored value, and w = −0.6 is the orientation that
    // returns negated.
    shot.Keys.Add(Key(cVec3(-3, 0.1f, 7), cQuat(0.48f, 0, -0.64f, -0.6f), -20));
    camera.Shots.Add(shot);
    // The second shot keeps the first one's planes but has an empty name, start frame 0 and no
    // keys.
    shot.Name = "";
    shot.StartFrame = 0;
    shot.Keys.SetCount(0);
    camera.Shots.Add(shot);
    return camera;
}

}  // namespace

TEST(cCodecCamera, RegisteredUnderItsExtension) {
    cIO::CameraCodec* codec = CameraCodec();
    ASSERT_NE(codec, nullptr);
    EXPECT_NE(dynamic_cast<cCodecCamera*>(codec), nullptr);
    EXPECT_TRUE(codec->Encodes());
}

TEST(cCodecCamera, EmptyPathIsElevenBytes) {
    cCamera camera;
    camera.Fps = 25;
    cFile file;
    ASSERT_TRUE(Encode(camera, &file));
    // This is the header of a path with a rate and no shots. The fixture written elsewhere has the
    // same 11-byte length.
    const unsigned char expected[11] = {0x63, 0x63, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(file.Size(), 11);
    EXPECT_EQ(0, memcmp(file.Data.Ptr(), expected, 11));
    EXPECT_EQ(LoadAssetFile("cc/empty_25fps.cCamera").Size(), 11);
}

TEST(cCodecCamera, ReadsAPathWrittenElsewhere) {
    cCamera camera;
    const cFile file = LoadAssetFile("cc/two_shots.cCamera");
    ASSERT_TRUE(Decode(file, &camera));
    // Decode moves Pos past the path, here to the very end of the file.
    EXPECT_EQ(file.Pos, file.Size());
    EXPECT_EQ(camera.Fps, 25);
    ASSERT_EQ(camera.Shots.Count(), 2);

    const cCamera::Camera& empty = camera.Shots[0];
    EXPECT_STREQ(empty.Name, "Empty");
    EXPECT_EQ(empty.ZNear, 0.5f);
    EXPECT_EQ(empty.ZFar, 100.0f);
    EXPECT_EQ(empty.StartFrame, 7);
    EXPECT_EQ(empty.Keys.Count(), 0);

    // The values make_cc_files.py stored.
    const cCamera::Camera& dolly = camera.Shots[1];
    EXPECT_STREQ(dolly.Name, "Dolly");
    EXPECT_EQ(dolly.ZFar, 2000.0f);
    EXPECT_EQ(dolly.StartFrame, 50);
    ASSERT_EQ(dolly.Keys.Count(), 3);
    // The stored fields of view go through StoredFov. For example, 5760 reads as 5760 · 256 /
    // 32767 ≈ 45.00 and 8639 as ≈ 67.49. The second key's w is sqrt(1 − 0.6²) = 0.8.
    const cCamera::Key expected[3] = {
        Key(cVec3(1, 2, 3), cQuat(0, 0, 0, 1), StoredFov(5760)),
        Key(cVec3(-4.5f, 0.25f, 1000), cQuat(0.6f, 0, 0, std::sqrt(1.0f - 0.6f * 0.6f)), StoredFov(-100)),
        Key(cVec3(0, 0, -8), cQuat(0, 0, 1, 0), StoredFov(8639)),
    };
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(dolly.Keys[k].Pos, expected[k].Pos) << k;
        EXPECT_EQ(dolly.Keys[k].Orient, expected[k].Orient) << k;
        EXPECT_EQ(dolly.Keys[k].Fov, expected[k].Fov) << k;
    }
    EXPECT_NEAR(dolly.Keys[2].Fov, 67.49, 0.01);
}

TEST(cCodecCamera, RefusedFilesLeaveAnEmptyPath) {
    ExpectRefusedFilesLeaveEmpty<cCamera>("cc", "two_shots.cCamera", 11, Decode, SamplePath, ExpectEmptyPath);
}

TEST(cCodecCamera, RoundTripKeepsThePath) {
    const cCamera camera = SamplePath();
    cFile file;
    ASSERT_TRUE(Encode(camera, &file));
    // Fov 67.5 is stored as 8639: the first key's last two bytes.
    const int firstKey = 11 + 2 + 5 + 16;
    EXPECT_EQ(int16_t(cBytes::GetU16(file.Data.Ptr() + firstKey + 24)), 8639);

    cCamera back;
    file.Pos = 0;
    ASSERT_TRUE(Decode(file, &back));
    EXPECT_EQ(back.Fps, 30);
    ASSERT_EQ(back.Shots.Count(), 2);
    const cCamera::Camera& a = camera.Shots[0];
    const cCamera::Camera& b = back.Shots[0];
    EXPECT_STREQ(b.Name, "Crane");
    EXPECT_EQ(b.ZNear, a.ZNear);
    EXPECT_EQ(b.ZFar, a.ZFar);
    EXPECT_EQ(b.StartFrame, 90);
    ASSERT_EQ(b.Keys.Count(), 2);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(b.Keys[k].Pos, a.Keys[k].Pos);
        // The field of view is within one 256/32767 step.
        EXPECT_NEAR(b.Keys[k].Fov, a.Keys[k].Fov, 256.0 / 32767.0);
        // w < 0 comes back negated: the same rotation.
        const cQuat& q = a.Keys[k].Orient;
        ExpectNear(b.Keys[k].Orient, q.w < 0 ? -q : q, 1e-6f);
    }
    // An empty name and an empty key list come back as such.
    EXPECT_EQ(back.Shots[1].Name.Length, 0);
    EXPECT_EQ(back.Shots[1].Keys.Count(), 0);
}

TEST(cCodecCamera, EncodeRefusesWhatTheReaderWouldNot) {
    struct Case {
        const char* what;
        void (*spoil)(cCamera*);
    } cases[] = {
        {"a field of view of 300", [](cCamera* c) { c->Shots[0].Keys[1].Fov = 300; }},
        {"a field of view of -257", [](cCamera* c) { c->Shots[0].Keys[0].Fov = -257; }},
        {"a NaN field of view", [](cCamera* c) { c->Shots[0].Keys[0].Fov = NAN; }},
        {"a negative Fps", [](cCamera* c) { c->Fps = -1; }},
        {"a negative start frame", [](cCamera* c) { c->Shots[1].StartFrame = -5; }},
        {"long name", [](cCamera* c) { c->Shots[1].Name = std::string(0x8000, 'n').c_str(); }},
        {"zero byte in a name", [](cCamera* c) { c->Shots[0].Name.Copy("a\0b", 0, 3); }},
    };
    for (const Case& c : cases) {
        cCamera camera = SamplePath();
        c.spoil(&camera);
        cFile file;
        // The target holds two bytes with Pos 1. A size of 2 after the refusal means nothing was
        // inserted.
        file.Copy("xy", 2, "kept");
        file.Pos = 1;
        EXPECT_FALSE(Encode(camera, &file)) << c.what;
        EXPECT_EQ(file.Size(), 2) << c.what;
    }
}

TEST(cCodecCamera, ReadsAndWritesAtTheFilePosition) {
    const cCamera first = SamplePath();
    cCamera second;
    second.Fps = 60;
    cFile file;
    file.Copy("<>", 2, "framed");
    file.Pos = 1;
    ASSERT_TRUE(Encode(second, &file));  // inserted between the two bytes
    file.Pos = 1;
    ASSERT_TRUE(Encode(first, &file));   // and before that path
    EXPECT_EQ(file.Data[0], '<');
    EXPECT_EQ(file.Data.Last(), '>');

    // Reading from 1 meets the sample path first, since it went in ahead of the 60 fps one. Pos
    // then rests on the closing '>'.
    file.Pos = 1;
    cCamera a, b;
    ASSERT_TRUE(cCodecCameraDecode(file, &a));
    ASSERT_TRUE(cCodecCameraDecode(file, &b));
    EXPECT_EQ(file.Pos, file.Size() - 1);
    EXPECT_EQ(a.Shots.Count(), 2);
    EXPECT_EQ(b.Fps, 60);
}
