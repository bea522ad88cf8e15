// cCamera: shot timing, playback and transform.
//
// Sections: lifetime and timing, playback, transform.
#include "assets/cCamera.h"

#include <cmath>

#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

/* ==== cCamera lifetime and timing ==== */

void cCamera::Free() {
    // Fps is zeroed along with the shots, so every timing query returns 0 until shots and a rate
    // are set again.
    Shots.Free();
    Fps = 0;
}

float cCamera::GetStartTimeSec(int shot) const {
    // A bad shot index or a non-positive Fps gives 0 instead of failing. For example, StartFrame
    // 60 at 30 Fps starts at 2 s.
    if (Fps <= 0 || shot < 0 || shot >= Shots.Count()) return 0;
    return float(Shots[shot].StartFrame) / float(Fps);
}

float cCamera::GetEndTimeSec(int shot) const {
    if (Fps <= 0 || shot < 0 || shot >= Shots.Count()) return 0;
    // In 64 bits: a start frame near the int limit plus the keys overflows.
    const int64_t lastFrame = int64_t(Shots[shot].StartFrame) + Shots[shot].Keys.Count() - 1;
    // The end is the time of the last key's frame. With StartFrame 60, 31 keys and 30 Fps, that is
    // frame 90, or 3 s.
    return float(lastFrame) / float(Fps);
}

float cCamera::CalcDurationSec() const {
    if (Fps <= 0) return 0;
    float duration = 0;
    // Each shot adds its key count over Fps. So 31 keys at 30 Fps add about 1.033 s, while that
    // shot's end minus start is 1 s.
    for (int i = 0; i < Shots.Count(); i++) duration += float(Shots[i].Keys.Count()) / float(Fps);
    return duration;
}

/* ==== cCamera playback ==== */

void cCamera::FillShot(int shot, State* state) const {
    state->Aspect = 0;
    state->InfiniteFar = true;
    // Without a viewer (before the renderer has one) the viewport stays.
    if (const cViewer* viewer = cRender::GetViewer()) state->Viewport = viewer->Viewport;
    state->ZNear = Shots[shot].ZNear;
    state->ZFar = Shots[shot].ZFar;
}

static void SetPose(const cCamera::Key& key, cCamera::State* state) {
    state->Pos = key.Pos;
    state->Orient = key.Orient;
    state->Fov = key.Fov;
}

void cCamera::FillViewerState(State* state) const {
    const int shot = state->Shot;
    // An out-of-range shot leaves the whole state untouched, the shot fields included.
    if (shot < 0 || shot >= Shots.Count()) return;
    FillShot(shot, state);
    const cList<Key>& keys = Shots[shot].Keys;
    if (keys.IsEmpty()) return;  // nothing to pose from: the pose stays

    const float start = GetStartTimeSec(shot);
    const float end = GetEndTimeSec(shot);
    // Clamped to the shot, the lower end first; a NaN time counts as the start.
    float time = state->TimeSec > start ? state->TimeSec : start;
    time = time < end ? time : end;
    // f is the frame offset into the shot. At f = 15.4, the pose blends keys 15 and 16 with t =
    // 0.4.
    const float f = float(Fps) * (time - start);
    const int last = keys.Count() - 1;
    if (f <= 0) {
        SetPose(keys[0], state);
    } else if (f >= float(last)) {
        SetPose(keys[last], state);
    } else {
        const float low = std::floor(f);
        const float t = f - low;
        const Key& a = keys[int(low)];
        const Key& b = keys[int(low) + 1];
        state->Pos = a.Pos + (b.Pos - a.Pos) * t;
        state->Orient = cQuat::Slerp(a.Orient, b.Orient, t, true);
        state->Fov = a.Fov + (b.Fov - a.Fov) * t;
    }
}

bool cCamera::Step(State* state, float dt) const {
    const int count = Shots.Count();
    if (count == 0) return true;
    // Shot -1 means playback has not started. A positive dt begins at the first shot's start, a
    // negative one at the last shot's end.
    if (state->Shot == -1) {
        if (dt == 0) {
            // A preview of the first key; playback has not started.
            FillShot(0, state);
            if (!Shots[0].Keys.IsEmpty()) SetPose(Shots[0].Keys[0], state);
            return false;
        }
        state->Shot = dt > 0 ? 0 : count - 1;
        state->TimeSec = dt > 0 ? GetStartTimeSec(0) : GetEndTimeSec(count - 1);
        FillViewerState(state);
        return false;
    }

    state->TimeSec += dt;
    bool wrapped = false;
    // Time past the shot's end moves to the next shot's start and drops the overshoot. Passing the
    // last shot wraps to shot 0, and Step then returns true.
    if (dt >= 0) {
        if (state->TimeSec <= GetEndTimeSec(state->Shot)) {
            FillViewerState(state);
            return false;
        }
        wrapped = state->Shot >= count - 1;
        state->Shot = wrapped ? 0 : state->Shot + 1;
        state->TimeSec = GetStartTimeSec(state->Shot);
    } else {
        if (state->TimeSec >= GetStartTimeSec(state->Shot)) {
            FillViewerState(state);
            return false;
        }
        wrapped = state->Shot <= 0;
        // A shot index above count is pulled back to the last shot before stepping backwards.
        state->Shot = wrapped ? count - 1 : (state->Shot > count ? count - 1 : state->Shot - 1);
        state->TimeSec = GetEndTimeSec(state->Shot);
    }
    FillViewerState(state);
    return wrapped;
}

/* ==== cCamera transform ==== */

void cCamera::Transform(const cMat4& m) {
    const cQuat q = m.ToQuat();
    // The scales are the lengths of the first three rows. With scales 2, 1 and 3, ZNear is
    // multiplied by 1 and ZFar by 3.
    const float sx = cVec3(m(0, 0), m(0, 1), m(0, 2)).Length();
    const float sy = cVec3(m(1, 0), m(1, 1), m(1, 2)).Length();
    const float sz = cVec3(m(2, 0), m(2, 1), m(2, 2)).Length();
    const float smallest = std::fmin(sx, std::fmin(sy, sz));
    const float largest = std::fmax(sx, std::fmax(sy, sz));
    for (int i = 0; i < Shots.Count(); i++) {
        Camera& shot = Shots[i];
        shot.ZNear *= smallest;
        shot.ZFar *= largest;
        for (int k = 0; k < shot.Keys.Count(); k++) {
            Key& key = shot.Keys[k];
            cVec3::TransformCoordinate(&key.Pos, 1, m);
            key.Orient = key.Orient * q;  // q applied after: q ⊗ Orient
        }
    }
}

}  // namespace orvex
