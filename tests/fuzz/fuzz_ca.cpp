// libFuzzer target: the "ca" animation decoder on arbitrary bytes. A refused
// input leaves an empty clip; an accepted one has every parent inside the
// hierarchy, one pose per joint in every frame and one box per frame, and
// every frame is sampled (by index, by time and halfway to the next).
#include "assets/cAnim.h"
#include "assets/cCodecAnim.h"
#include "tests/fuzz/FuzzAsset.h"

namespace {

using orvex::cAnim;

struct ClipCheck {
    static void Refused(const cAnim& anim) {
        if (anim.Hierarchy.Count() || anim.Frames.Count() || anim.Bounds.Count() || anim.Fps) __builtin_trap();
    }
    static void Accepted(const cAnim& anim) {
        const int joints = anim.Hierarchy.Count();
        for (int j = 0; j < joints; j++) {
            const int parent = anim.Hierarchy[j].Parent;
            if (parent < -1 || parent >= joints) __builtin_trap();
        }
        if (anim.Bounds.Count() != anim.Frames.Count()) __builtin_trap();
        orvex::cList<cAnim::FrameJoint> pose;
        volatile float sum = 0;
        for (int i = 0; i < anim.Frames.Count(); i++) {
            if (anim.Frames[i].Count() != joints) __builtin_trap();
            anim.SetFrame(i, &pose);
            const float fps = anim.Fps > 0 ? float(anim.Fps) : 1.0f;
            anim.SetFrame((float(i) + 0.5f) / fps, &pose);
            if (pose.Count() != joints) __builtin_trap();
            for (int j = 0; j < joints; j++) sum = sum + pose[j].Scale.z + pose[j].Orient.w;
        }
    }
};

}  // namespace

ORVEX_FUZZ_ASSET(orvex::cCodecAnim, orvex::cAnim, ClipCheck)
