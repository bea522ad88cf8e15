#include "assets/cCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/support/RecordingRender.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// A turn of degrees about z, worked out here.
cQuat TurnZ(double degrees) {
    const double half = degrees * M_PI / 360.0;
    return cQuat(0, 0, float(std::sin(half)), float(std::cos(half)));
}

// Key k of a shot: at (k + offset, 0, 0), turned 2k degrees about z, a field
// of view of 40 + k / 2.
cCamera::Key CountingKey(int k, float offset) {
    cCamera::Key key;
    key.Pos = cVec3(float(k) + offset, 0, 0);
    key.Orient = TurnZ(2.0 * k);
    key.Fov = 40.0f + float(k) * 0.5f;
    return key;
}

cCamera::Camera CountingShot(int startFrame, int keys, float offset, float zNear, float zFar) {
    cCamera::Camera shot;
    shot.Name = "Shot";
    shot.ZNear = zNear;
    shot.ZFar = zFar;
    shot.StartFrame = startFrame;
    for (int k = 0; k < keys; k++) shot.Keys.Add(CountingKey(k, offset));
    return shot;
}

// 25 fps: shot 0 has 51 keys from frame 50 (2.0 s to 4.0 s, positions 0 ..
// 50), shot 1 three keys from frame 0 (0 s to 0.08 s, positions 100 .. 102).
cCamera TwoShotPath() {
    cCamera camera;
    camera.Fps = 25;
    camera.Shots.Add(CountingShot(50, 51, 0, 1, 500));
    camera.Shots.Add(CountingShot(0, 3, 100, 2, 800));
    return camera;
}

// A state whose every field differs from what playback writes.
cCamera::State StaleState(int shot, float timeSec) {
    cCamera::State state;
    state.Shot = shot;
    state.TimeSec = timeSec;
    state.Pos = cVec3(-7, -7, -7);
    state.Orient = cQuat(1, 0, 0, 0);
    state.Viewport = cRect(1, 2, 3, 4);
    state.InfiniteFar = false;
    state.Fov = -1;
    state.ZNear = state.ZFar = -1;
    state.Aspect = 1.5f;
    return state;
}

void ExpectKey(const cCamera::State& state, const cCamera::Key& key) {
    EXPECT_EQ(state.Pos, key.Pos);
    EXPECT_EQ(state.Orient, key.Orient);
    EXPECT_EQ(state.Fov, key.Fov);
}

// The renderer's current viewer for the playback tests. It outlives every
// test, as the renderer keeps pointing at it.
class cCameraPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        static cViewer viewer;
        viewer.Viewport = cRect(10, 20, 330, 260);
        cRender::SetViewer(&viewer);
    }
    RecordingRenderer m_Render;
};

}  // namespace

TEST(cCamera, ShotTimesAndDuration) {
    cCamera camera = TwoShotPath();
    EXPECT_FLOAT_EQ(camera.GetStartTimeSec(0), 2.0f);
    EXPECT_FLOAT_EQ(camera.GetEndTimeSec(0), 4.0f);
    EXPECT_FLOAT_EQ(camera.GetEndTimeSec(1), 0.08f);
    EXPECT_FLOAT_EQ(camera.CalcDurationSec(), 54.0f / 25.0f);  // 51 + 3 keys
    camera.Shots.SetCount(1);
    EXPECT_FLOAT_EQ(camera.CalcDurationSec(), 2.04f);

    // Indices outside the shots, and no rate: all 0.
    EXPECT_EQ(camera.GetStartTimeSec(1) + camera.GetEndTimeSec(-1), 0);
    camera.Fps = 0;
    EXPECT_EQ(camera.GetStartTimeSec(0) + camera.GetEndTimeSec(0) + camera.CalcDurationSec(), 0);

    // The last key's frame is counted in 64 bits.
    camera.Fps = 1;
    camera.Shots[0].StartFrame = INT32_MAX;
    EXPECT_FLOAT_EQ(camera.GetEndTimeSec(0), float(int64_t(INT32_MAX) + 50));
}

TEST_F(cCameraPlayback, FillBlendsTheKeysAroundTheTime) {
    const cCamera camera = TwoShotPath();
    cCamera::State state = StaleState(0, 3.01f);
    camera.FillViewerState(&state);
    // 25 · 1.01 keys in: keys 25 and 26 at t = 0.25.
    EXPECT_EQ(state.Viewport, cRect(10, 20, 330, 260));
    EXPECT_TRUE(state.InfiniteFar);
    EXPECT_EQ(state.Aspect, 0);
    EXPECT_EQ(state.ZNear, 1);
    EXPECT_EQ(state.ZFar, 500);
    EXPECT_NEAR(state.Pos.x, 25.25f, 1e-4f);
    EXPECT_NEAR(state.Fov, 40 + 25.25f * 0.5f, 1e-4f);
    ExpectNear(state.Orient, TurnZ(50.5), 1e-5f);
    EXPECT_EQ(state.Shot, 0);
    EXPECT_EQ(state.TimeSec, 3.01f);

    // Outside the shot: its end keys exactly.
    struct Case {
        float time;
        int key;
    } cases[] = {{1.0f, 0}, {2.0f, 0}, {4.0f, 50}, {9.0f, 50}, {NAN, 0}};
    for (const Case& c : cases) {
        state = StaleState(0, c.time);
        camera.FillViewerState(&state);
        ExpectKey(state, camera.Shots[0].Keys[c.key]);
    }

    // A shot index outside the shots: nothing is written.
    for (int shot : {-1, 2}) {
        state = StaleState(shot, 3);
        camera.FillViewerState(&state);
        EXPECT_EQ(state.Pos, cVec3(-7, -7, -7));
        EXPECT_EQ(state.Aspect, 1.5f);
    }
}

TEST_F(cCameraPlayback, StepWalksTheShotsInOrderAndWraps) {
    const cCamera camera = TwoShotPath();
    cCamera::State state = StaleState(-1, 123);
    struct Case {
        float dt;
        bool wrapped;
        int shot;
        float time;  // on the path's clock
        float posX;  // of the pose filled in
    } cases[] = {
        {0.04f, false, 0, 2.0f, 0},     // starts shot 0 at its start
        {1.0f, false, 0, 3.0f, 25},     //
        {1.5f, false, 1, 0.0f, 100},    // past its end: shot 1 from its start, overshoot dropped
        {0.05f, false, 1, 0.05f, 101.25f},
        {0.05f, true, 0, 2.0f, 0},      // past the last shot's end: shot 0 at its start
        {-0.5f, true, 1, 0.08f, 102},   // back past shot 0's start: the last shot at its end
        {-0.01f, false, 1, 0.07f, 101.75f},
        {-0.1f, false, 0, 4.0f, 50},    // back past shot 1's start: shot 0 at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        EXPECT_EQ(camera.Step(&state, c.dt), c.wrapped);
        EXPECT_EQ(state.Shot, c.shot);
        EXPECT_NEAR(state.TimeSec, c.time, 1e-5f);
        EXPECT_NEAR(state.Pos.x, c.posX, 1e-3f);
        EXPECT_EQ(state.ZFar, c.shot == 0 ? 500 : 800);
    }

    // Rewinding from the start lands on the last shot's end.
    state = StaleState(-1, 0);
    EXPECT_FALSE(camera.Step(&state, -0.04f));
    EXPECT_EQ(state.Shot, 1);
    EXPECT_FLOAT_EQ(state.TimeSec, 0.08f);
    ExpectKey(state, camera.Shots[1].Keys[2]);

    // dt 0 from the start shows shot 0's first key without starting.
    state = StaleState(-1, 123);
    EXPECT_FALSE(camera.Step(&state, 0));
    EXPECT_EQ(state.Shot, -1);
    EXPECT_EQ(state.TimeSec, 123);
    ExpectKey(state, camera.Shots[0].Keys[0]);
    EXPECT_EQ(state.ZNear, 1);
    EXPECT_EQ(state.Viewport, cRect(10, 20, 330, 260));
    EXPECT_TRUE(state.InfiniteFar);
    EXPECT_EQ(state.Aspect, 0);

    // Nothing to play: true, and the state stays.
    const cCamera none;
    state = StaleState(-1, 5);
    EXPECT_TRUE(none.Step(&state, 0.04f));
    EXPECT_EQ(state.Shot, -1);
    EXPECT_EQ(state.Pos, cVec3(-7, -7, -7));
}

// The format allows shots without keys: they set the planes and keep the
// pose that was there.
TEST_F(cCameraPlayback, ShotWithoutKeysKeepsThePose) {
    cCamera camera = TwoShotPath();
    camera.Shots.Insert(0, CountingShot(10, 0, 0, 3, 300));

    cCamera::State state = StaleState(0, 0.4f);
    camera.FillViewerState(&state);
    EXPECT_EQ(state.ZNear, 3);
    EXPECT_EQ(state.ZFar, 300);
    EXPECT_TRUE(state.InfiniteFar);
    EXPECT_EQ(state.Viewport, cRect(10, 20, 330, 260));
    EXPECT_EQ(state.Pos, cVec3(-7, -7, -7));
    EXPECT_EQ(state.Orient, cQuat(1, 0, 0, 0));
    EXPECT_EQ(state.Fov, -1);

    state = StaleState(-1, 0);
    EXPECT_FALSE(camera.Step(&state, 0));
    EXPECT_EQ(state.ZNear, 3);
    EXPECT_EQ(state.Pos, cVec3(-7, -7, -7));

    // Playback passes over it to the next shot.
    EXPECT_FALSE(camera.Step(&state, 0.04f));
    EXPECT_EQ(state.Shot, 0);
    EXPECT_FALSE(camera.Step(&state, 0.04f));
    EXPECT_EQ(state.Shot, 1);
    EXPECT_EQ(state.Pos, cVec3(0, 0, 0));
}

TEST(cCamera, TransformScalesPlanesAndTurnsKeys) {
    cCamera camera = TwoShotPath();
    camera.Transform(cMat4::Scaling(1, 2, 3));
    EXPECT_EQ(camera.Shots[0].ZNear, 1);
    EXPECT_EQ(camera.Shots[0].ZFar, 1500);
    EXPECT_EQ(camera.Shots[1].ZNear, 2);
    EXPECT_EQ(camera.Shots[1].ZFar, 2400);
    EXPECT_EQ(camera.Shots[1].Keys[2].Pos, cVec3(102, 0, 0));
    EXPECT_EQ(camera.Shots[0].Keys[1].Fov, 40.5f);

    // A quarter turn about x, then m's quarter turn about z: x goes to y, y
    // to z, the turn of 120 degrees about (1, 1, 1).
    cCamera turned;
    turned.Fps = 25;
    turned.Shots.Add(CountingShot(0, 1, 0, 1, 10));
    cCamera::Key& key = turned.Shots[0].Keys[0];
    key.Pos = cVec3(1, 2, 3);
    key.Orient = cQuat(float(M_SQRT1_2), 0, 0, float(M_SQRT1_2));
    cMat4 m = cMat4::RotationZ(90);
    m(3, 0) = 10, m(3, 1) = 20, m(3, 2) = 30;
    turned.Transform(m);
    ExpectNear(key.Pos, cVec3(8, 21, 33), 1e-5f);
    ExpectNear(key.Orient, cQuat(0.5f, 0.5f, 0.5f, 0.5f), 1e-6f);
    EXPECT_EQ(key.Fov, 40);
    EXPECT_FLOAT_EQ(turned.Shots[0].ZFar, 10);

    // A projective matrix: positions are divided by w.
    cMat4 projective = cMat4::Identity;
    projective(0, 3) = 1;  // w = 1 + x
    turned.Transform(projective);
    ExpectNear(key.Pos, cVec3(8, 21, 33) / 9.0f, 1e-5f);
}
