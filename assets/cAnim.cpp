// cAnim: lifetime, sampling at a frame or a time, and skinning matrices.
//
// Sections: lifetime, sampling, skinning matrices.
#include "assets/cAnim.h"

#include <cmath>

#include "assets/cModel.h"
#include "foundation/cMat3.h"

namespace orvex {

/* ==== cAnim lifetime ==== */

void cAnim::Free() {
    Hierarchy.Free();
    Frames.Free();
    Bounds.Free();
    Fps = 0;
}

void cAnim::Copy(const cAnim& other) {
    if (this == &other) return;
    Hierarchy = other.Hierarchy;
    Frames = other.Frames;
    Bounds = other.Bounds;
    Fps = other.Fps;
}

float cAnim::GetDurationSec() const {
    // A clip spans the gaps between its frames, so one frame has no length; for example 31 frames
    // at 30 fps give 30 / 30 = 1 second.
    if (Fps <= 0 || Frames.Count() < 2) return 0;
    return float(Frames.Count() - 1) / float(Fps);
}

/* ==== cAnim sampling ==== */

const cBounds& cAnim::FrameBounds(int frame) const {
    // A frame outside the boxes gets the shared cBounds::Empty, which outlives the call, so
    // handing out a reference is sound either way.
    return frame >= 0 && frame < Bounds.Count() ? Bounds[frame] : cBounds::Empty;
}

cAnim::SamplePoint cAnim::FindSamplePoint(float timeSec) const {
    const int last = Frames.Count() - 1;
    // The time becomes a fractional frame position. For example, at Fps 30 and 0.5 s it is 15; at
    // 10 s with 31 frames it clamps to 30.
    float a = float(Fps) * timeSec;
    if (!(a >= 0)) a = 0;  // NaN too: it must not reach the int conversion
    if (a > float(last)) a = float(last);
    const float low = std::floor(a);
    SamplePoint at;
    at.Low = int(low);
    // On the last frame High repeats Low with Fraction 0. Without frames last would be -1 and Low
    // -1, which is why callers check for frames first.
    at.High = at.Low + 1 > last ? last : at.Low + 1;
    at.Fraction = a - low;
    return at;
}

cAnim::FrameJoint cAnim::LerpJoint(const FrameJoint& a, const FrameJoint& b, float t) {
    FrameJoint r;
    r.Pos = a.Pos + (b.Pos - a.Pos) * t;
    r.Orient = cQuat::Slerp(a.Orient, b.Orient, t, true);
    r.Scale = a.Scale + (b.Scale - a.Scale) * t;
    return r;
}

cBounds cAnim::LerpBox(const cBounds& a, const cBounds& b, float t) {
    return cBounds(a.Min + (b.Min - a.Min) * t, a.Max + (b.Max - a.Max) * t);
}

cAnim::FrameJoint cAnim::SampleJoint(const SamplePoint& at, int joint) const {
    // Low and High are both within 0 .. last, and joint indexes the pose by the invariant that
    // every frame has one entry per Hierarchy joint.
    return LerpJoint(Frames[at.Low][joint], Frames[at.High][joint], at.Fraction);
}

cBounds cAnim::SampleBounds(const SamplePoint& at) const {
    const cBounds& low = FrameBounds(at.Low);
    const cBounds& high = FrameBounds(at.High);
    // A frame without a box yields the other frame's box rather than blending toward an inverted
    // Min/Max.
    if (IsEmptyBox(low)) return high;
    if (IsEmptyBox(high)) return low;
    return LerpBox(low, high, at.Fraction);
}

// For example, -3 gives 0, and 40 with 31 frames gives 30.
static int ClampFrame(int frame, int count) { return frame < 0 ? 0 : (frame >= count ? count - 1 : frame); }

cBounds cAnim::SetFrame(int frame, cList<FrameJoint>* out) const {
    if (Frames.IsEmpty()) {
        out->SetCount(0);
        return cBounds::Empty;
    }
    frame = ClampFrame(frame, Frames.Count());
    const cList<FrameJoint>& pose = Frames[frame];
    // Entries are assigned one by one after SetCount, so out keeps its block from call to call and
    // allocates only when it grows.
    out->SetCount(pose.Count());
    for (int j = 0; j < pose.Count(); j++) (*out)[j] = pose[j];
    return FrameBounds(frame);
}

cBounds cAnim::SetFrame(float timeSec, cList<FrameJoint>* out) const {
    if (Frames.IsEmpty()) {
        out->SetCount(0);
        return cBounds::Empty;
    }
    const SamplePoint at = FindSamplePoint(timeSec);
    // The output count comes from the hierarchy, not the pose; the per-frame entry invariant makes
    // the two equal.
    const int joints = Hierarchy.Count();
    out->SetCount(joints);
    for (int j = 0; j < joints; j++) (*out)[j] = SampleJoint(at, j);
    return SampleBounds(at);
}

/* ==== cAnim skinning matrices ==== */

void cAnim::ToJoint(const FrameJoint& pose, const cMat4& bindPoseInv, Joint* out) {
    // Scaling · rotation · translation written out: rows scaled, then Pos.
    const cMat3 r = pose.Orient.ToMat3();
    const cVec3& s = pose.Scale;
    const cMat4 local(s.x * r(0, 0), s.x * r(0, 1), s.x * r(0, 2), 0,  //
                      s.y * r(1, 0), s.y * r(1, 1), s.y * r(1, 2), 0,  //
                      s.z * r(2, 0), s.z * r(2, 1), s.z * r(2, 2), 0,  //
                      pose.Pos.x, pose.Pos.y, pose.Pos.z, 1);
    // With translation in the bottom row, points multiply as row vectors, so the inverse bind pose
    // on the left acts first.
    const cMat4 p = bindPoseInv * local;
    // The skinning rows act on column vectors: row r is column r of p.
    for (int row = 0; row < 3; row++)
        for (int c = 0; c < 4; c++) out->m[4 * row + c] = p(c, row);
}

void cAnim::ToJoints(const cList<FrameJoint>& frame, const cModel& model, cList<Joint>* out) {
    // Output is cleared before the count check, so a mismatch leaves it empty rather than stale.
    out->SetCount(0);
    const int count = frame.Count();
    if (count != model.Joints.Count()) return;
    const cList<cMat4>& bindPoseInv = model.GetBindPoseInv();
    out->SetCount(count);
    for (int j = 0; j < count; j++) ToJoint(frame[j], bindPoseInv[j], &(*out)[j]);
}

cBounds cAnim::SetFrame(int frame, const cModel& model, cList<Joint>* out) const {
    out->SetCount(0);
    // The clip's joint count must match the model's, since matrix j pairs pose entry j with bind
    // pose j.
    if (Frames.IsEmpty() || model.Joints.Count() != Hierarchy.Count()) return cBounds::Empty;
    frame = ClampFrame(frame, Frames.Count());
    ToJoints(Frames[frame], model, out);
    return FrameBounds(frame);
}

cBounds cAnim::SetFrame(float timeSec, const cModel& model, cList<Joint>* out) const {
    out->SetCount(0);
    const int joints = Hierarchy.Count();
    if (Frames.IsEmpty() || model.Joints.Count() != joints) return cBounds::Empty;
    // Each joint is sampled straight into its matrix: no pose list in between.
    const SamplePoint at = FindSamplePoint(timeSec);
    const cList<cMat4>& bindPoseInv = model.GetBindPoseInv();
    out->SetCount(joints);
    for (int j = 0; j < joints; j++) ToJoint(SampleJoint(at, j), bindPoseInv[j], &(*out)[j]);
    return SampleBounds(at);
}

void cAnim::LerpFrames(cList<FrameJoint>* a, const cList<FrameJoint>& b, float t) {
    // With differing counts pose a is left untouched.
    if (a->Count() != b.Count()) return;
    for (int j = 0; j < b.Count(); j++) (*a)[j] = LerpJoint((*a)[j], b[j], t);
}

}  // namespace orvex
