// cCamera: a recorded camera path, a sequence of shots whose keys are sampled
// at one frame rate, played back into the pose and projection a viewer needs.
#pragma once

#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cCamera

Times are frame numbers divided by Fps. Playback goes by shot order, not by
time: shots may overlap or leave gaps on the clock, and a step never carries
time from one shot into the next.

A new path has Fps 0 and no shots.
================================================================================
*/
class cCamera {
public:
    struct Key {
        cVec3 Pos = cVec3(0, 0, 0);
        cQuat Orient = cQuat(0, 0, 0, 1);
        float Fov = 0;  // degrees, as the viewer takes it
    };

    // One shot: key k lies at frame StartFrame + k of the path's clock.
    struct Camera {
        cStr Name;
        float ZNear = 0;
        float ZFar = 0;
        int StartFrame = 0;
        cList<Key> Keys;
    };

    // What playback writes, Pos to Aspect in the order of the viewer's own
    // pose and projection fields. The caller owns it and starts with Shot -1.
    struct State {
        int Shot = -1;  // -1 before playback starts
        float TimeSec = 0;
        cVec3 Pos = cVec3(0, 0, 0);
        cQuat Orient = cQuat(0, 0, 0, 1);
        cRect Viewport = cRect(0, 0, 0, 0);
        bool InfiniteFar = false;
        float Fov = 0;  // degrees
        float ZNear = 0;
        float ZFar = 0;
        float Aspect = 0;  // 0: taken from the viewport
    };

    int Fps = 0;
    cList<Camera> Shots;

    // Fps 0, every shot destroyed.
    void Free();

    // StartFrame / Fps and the time of the last key; 0 with Fps <= 0 or an
    // index outside the shots. A shot without keys ends one frame before it
    // starts, so playback passes over it.
    float GetStartTimeSec(int shot) const;
    float GetEndTimeSec(int shot) const;
    // The keys of every shot over Fps; 0 with Fps <= 0.
    float CalcDurationSec() const;

    // Positions as points through m, orientations turned by m's rotation,
    // near planes scaled by m's smallest axis scale and far planes by its
    // largest.
    void Transform(const cMat4& m);

    // Advances (dt >= 0) or rewinds (dt < 0) playback and fills the state.
    // Leaving the last shot forward wraps to the first shot's start, leaving
    // the first backward to the last shot's end; true then, and when there
    // is nothing to play. From Shot -1, dt 0 shows the first key without
    // starting playback.
    bool Step(State* state, float dt) const;
    // The pose and projection at the state's shot and time (keys blended
    // linearly, orientations by the shorter arc); the viewport is the
    // current viewer's. Nothing for a shot index outside the shots; a shot
    // without keys writes its planes, viewport and flags and leaves the pose
    // and field of view as they were.
    void FillViewerState(State* state) const;

private:
    // Planes, viewport and flags of a shot.
    void FillShot(int shot, State* state) const;
};

}  // namespace orvex
