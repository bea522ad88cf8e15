// cAnim: blending several poses or clips into one set of skinning matrices
// and one box. Poses are read where they lie (or sampled joint by joint), so
// a blend allocates nothing beyond the output's growth.
#include "assets/cAnim.h"
#include "assets/cModel.h"

namespace orvex {

/* ==== cAnim blending ==== */

namespace {

// What is left of the blend after pose k: 1 - w clamped to 0 .. 1, a
// negative weight counting as 0.
float Remainder(float weight) { return weight < 0 ? 1.0f : 1.0f - (weight < 1.0f ? weight : 1.0f); }

// The nested blend over n >= 2 poses, last pair first. Pose(k, joint) gives
// joint's pose in pose k.
template <class Pose>
void BlendJoints(int n, const cList<float>& weights, const cModel& model, Pose pose, cList<cAnim::Joint>* out) {
    const int joints = model.Joints.Count();
    const cList<cMat4>& bindPoseInv = model.GetBindPoseInv();
    out->SetCount(joints);
    for (int j = 0; j < joints; j++) {
        cAnim::FrameJoint blended = cAnim::LerpJoint(pose(n - 2, j), pose(n - 1, j), Remainder(weights[n - 2]));
        for (int k = n - 3; k >= 0; k--) blended = cAnim::LerpJoint(pose(k, j), blended, Remainder(weights[k]));
        cAnim::ToJoint(blended, bindPoseInv[j], &(*out)[j]);
    }
}

// The boxes blended alike; an empty box gives way to the blend after it.
template <class Box>
cBounds BlendBoxes(int n, const cList<float>& weights, Box box) {
    const cBounds& last = box(n - 1);
    const cBounds& second = box(n - 2);
    cBounds result;
    if (cAnim::IsEmptyBox(second)) {
        result = last;
    } else if (cAnim::IsEmptyBox(last)) {
        result = second;
    } else {
        result = cAnim::LerpBox(second, last, Remainder(weights[n - 2]));
    }
    for (int k = n - 3; k >= 0; k--) {
        const cBounds& own = box(k);
        if (cAnim::IsEmptyBox(own)) continue;
        result = cAnim::IsEmptyBox(result) ? own : cAnim::LerpBox(own, result, Remainder(weights[k]));
    }
    return result;
}

}  // namespace

cBounds cAnim::Blend(const cList<cList<FrameJoint>>& frames, const cList<cBounds>& bounds, const cList<float>& weights,
                     const cModel& model, cList<Joint>* out) {
    out->SetCount(0);
    const int n = frames.Count();
    if (bounds.Count() != n || weights.Count() < n - 1 || n < 1) return cBounds::Empty;
    if (n == 1) {
        ToJoints(frames[0], model, out);
        return bounds[0];
    }
    for (int k = 0; k < n; k++)
        if (frames[k].Count() != model.Joints.Count()) return cBounds::Empty;
    BlendJoints(
        n, weights, model, [&](int k, int j) -> const FrameJoint& { return frames[k][j]; }, out);
    return BlendBoxes(n, weights, [&](int k) -> const cBounds& { return bounds[k]; });
}

cBounds cAnim::Blend(const cList<const cAnim*>& anims, const cList<float>& times, const cList<float>& weights,
                     const cModel& model, cList<Joint>* out) {
    out->SetCount(0);
    const int n = anims.Count();
    if (times.Count() != n || weights.Count() < n - 1 || n < 1) return cBounds::Empty;
    for (int k = 0; k < n; k++)
        if (!anims[k]) return cBounds::Empty;
    if (n == 1) return anims[0]->SetFrame(times[0], model, out);
    for (int k = 0; k < n; k++)
        if (anims[k]->Frames.IsEmpty() || anims[k]->Hierarchy.Count() != model.Joints.Count()) return cBounds::Empty;

    // Where each clip is sampled; a handful of clips fit on the stack.
    constexpr int StackClips = 16;
    SamplePoint onStack[StackClips];
    cList<SamplePoint> onHeap;
    SamplePoint* at = onStack;
    if (n > StackClips) {
        onHeap.SetCount(n);
        at = onHeap.Ptr();
    }
    for (int k = 0; k < n; k++) at[k] = anims[k]->FindSamplePoint(times[k]);

    BlendJoints(
        n, weights, model, [&](int k, int j) { return anims[k]->SampleJoint(at[k], j); }, out);
    return BlendBoxes(n, weights, [&](int k) { return anims[k]->SampleBounds(at[k]); });
}

}  // namespace orvex
