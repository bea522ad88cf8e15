// libFuzzer target: the "cc" camera path decoder on arbitrary bytes. A
// refused input leaves an empty path; an accepted one has every shot filled
// at its start, halfway and at its end, and played through by Step.
#include "assets/cCamera.h"
#include "assets/cCodecCamera.h"
#include "tests/fuzz/FuzzAsset.h"

namespace {

using orvex::cCamera;

struct PathCheck {
    static void Refused(const cCamera& camera) {
        if (camera.Fps || camera.Shots.Count()) __builtin_trap();
    }
    static void Accepted(const cCamera& camera) {
        if (camera.Fps < 0) __builtin_trap();
        volatile float sum = 0;
        cCamera::State state;
        for (int i = 0; i < camera.Shots.Count(); i++) {
            if (camera.Shots[i].StartFrame < 0) __builtin_trap();
            const float start = camera.GetStartTimeSec(i), end = camera.GetEndTimeSec(i);
            for (float time : {start, (start + end) * 0.5f, end}) {
                state.Shot = i;
                state.TimeSec = time;
                camera.FillViewerState(&state);
                sum = sum + state.Pos.x + state.Orient.w + state.Fov;
            }
        }
        // Every shot once forward (a bounded walk: shots are left at their end).
        state = cCamera::State();
        camera.Step(&state, 0);
        for (int i = 0; i < camera.Shots.Count() && i < 64; i++) {
            camera.Step(&state, 1e9f);
            camera.Step(&state, -1e-3f);
        }
        sum = sum + state.Pos.y;
    }
};

}  // namespace

ORVEX_FUZZ_ASSET(orvex::cCodecCamera, orvex::cCamera, PathCheck)
