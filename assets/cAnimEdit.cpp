// cAnim: editing a clip in place: boxes, transform, resampling, crop and
// smoothing.
#include <cmath>

#include "assets/cAnim.h"
#include "assets/cModel.h"

namespace orvex {

/* ==== cAnim editing ==== */

void cAnim::UpdateBounds() {
    // Each box starts as cBounds::Empty and is widened by componentwise Min and Max over the
    // positions; a frame without entries keeps Empty.
    const int frames = Frames.Count();
    Bounds.SetCount(frames);
    for (int i = 0; i < frames; i++) {
        cBounds box = cBounds::Empty;
        const cList<FrameJoint>& pose = Frames[i];
        for (int j = 0; j < pose.Count(); j++) {
            box.Min = cVec3::Min(box.Min, pose[j].Pos);
            box.Max = cVec3::Max(box.Max, pose[j].Pos);
        }
        Bounds[i] = box;
    }
}

void cAnim::UpdateBounds(const cModel& model) {
    Bounds.Free();
    // Static models and joint-count mismatches fall back to boxes around the joint positions.
    if (model.IsStatic || model.Joints.Count() != Hierarchy.Count()) {
        UpdateBounds();
        return;
    }
    const int frames = Frames.Count();
    Bounds.SetCount(frames);
    cModel posed;  // static and empty: skinning fills its meshes
    cList<Joint> joints;
    // Each frame is skinned into the scratch model and its box is taken from the resulting mesh
    // bounds.
    for (int i = 0; i < frames; i++) {
        SetFrame(i, model, &joints);
        model.SetAnim(joints, &posed);
        posed.UpdateBounds();
        Bounds[i] = posed.BoundingBox;
    }
}

void cAnim::Transform(const cMat4& m) {
    if (Bounds.Count() != Frames.Count()) return;
    const cQuat q = m.ToQuat();
    for (int i = 0; i < Frames.Count(); i++) {
        cList<FrameJoint>& pose = Frames[i];
        for (int j = 0; j < pose.Count(); j++) {
            cVec3::TransformCoordinate(&pose[j].Pos, 1, m);
            pose[j].Orient = pose[j].Orient * q;  // q applied after: q ⊗ Orient
        }
    }
    // Boxes are rebuilt from joint positions, so boxes that came from a skinned model are
    // replaced.
    UpdateBounds();
}

// The frame count of a resampling in 64 bits; -1 when it is out of bounds.
static int64_t ResampledCount(int fps, int oldFps, int frames, int joints) {
    // A clip with no rate has no duration, so two samples at time 0 are enough.
    if (oldFps < 1) return 2;
    // For example, 31 frames at 30 fps resampled to 60 gives floor(62 + 0.5) = 62.
    const float exact = std::floor(float(fps) * float(frames) / float(oldFps) + 0.5f);
    // This negated test also rejects NaN before the int64 conversion.
    if (!(exact <= float(cAnim::MaxResampledFrames))) return -1;
    int64_t count = int64_t(exact);
    if (count < 2) count = 2;
    if (count * joints * int64_t(sizeof(cAnim::FrameJoint)) > cAnim::MaxResampledBytes) return -1;
    return count;
}

void cAnim::ReSample(int fps) {
    const int frames = Frames.Count();
    if (fps < 1 || fps == Fps || frames < 2) return;
    const int64_t count = ResampledCount(fps, Fps, frames, Hierarchy.Count());
    if (count < 0) return;
    const float duration = Fps < 1 ? 0.0f : float(frames - 1) / float(Fps);

    // Sampling reads from a copy, because Frames and Bounds are overwritten during the loop.
    cAnim source;
    source.Copy(*this);
    Frames.SetCount(int(count));
    Bounds.SetCount(int(count));
    for (int i = 0; i < int(count); i++)
        Bounds[i] = source.SetFrame(float(i) / float(count - 1) * duration, &Frames[i]);
    Fps = fps;
}

// round(seconds · fps) clamped to 0 .. last, in float so that no huge or NaN
// value reaches the int conversion (NaN counts as 0).
static int FrameAt(float seconds, int fps, int last) {
    // For example, 0.51 s at 30 fps gives floor(15.3 + 0.5) = 15.
    float frame = std::floor(seconds * float(fps) + 0.5f);
    if (!(frame >= 0)) frame = 0;
    if (frame > float(last)) frame = float(last);
    return int(frame);
}

void cAnim::Crop(float startSec, float endSec) {
    const int frames = Frames.Count();
    if (frames < 2) return;
    const int start = FrameAt(startSec, Fps, frames - 1);
    const int end = FrameAt(endSec, Fps, frames - 1);
    // For example, start 10 and end 11 would keep one frame, so the clip stays as it is.
    if (end - start < 2) return;
    // The tail is removed first, so start still indexes the same frame when the head goes.
    Frames.RemoveAt(end, frames - end);
    Frames.RemoveAt(0, start);
    Bounds.RemoveAt(end, Bounds.Count() - end);
    Bounds.RemoveAt(0, start);
}

void cAnim::Smooth() {
    const int frames = Frames.Count();
    if (frames <= 2) return;
    // The work happens in place, so frame i already holds its smoothed value when frame i + 1 is
    // averaged.
    for (int i = 0; i + 2 < frames; i++) {
        const cList<FrameJoint>& before = Frames[i];
        const cList<FrameJoint>& after = Frames[i + 2];
        cList<FrameJoint>& middle = Frames[i + 1];
        // Only the entries all three frames hold are averaged.
        for (int j = 0; j < before.Count() && j < middle.Count() && j < after.Count(); j++)
            middle[j] = LerpJoint(before[j], after[j], 0.5f);
    }
}

}  // namespace orvex
