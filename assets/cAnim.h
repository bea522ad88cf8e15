// cAnim: a skeletal animation clip (joint hierarchy, one object-space pose
// and one box per frame, a frame rate), sampled into poses or into the
// skinning matrices a model's CPU skinning or a skinning shader reads, and
// blended from several poses or clips.
//
// Implementation: cAnim.cpp (lifetime, sampling, skinning matrices),
// cAnimEdit.cpp (bounds, transform, resampling, crop, smoothing),
// cAnimBlend.cpp (blending), cAnimDraw.cpp (debug drawing).
#pragma once

#include "foundation/cBounds.h"
#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cQuat.h"
#include "foundation/cStr.h"
#include "foundation/cVec3.h"

namespace orvex {

class cModel;

/*
================================================================================
cAnim

A new clip is all zero: no joints, frames or boxes, Fps 0.

Invariants the operations rely on and do not check (the codec refuses files
that break them): Bounds has one box per frame; every frame has one entry per
Hierarchy joint; every Parent lies in -1 .. joint count - 1. A box counts as
empty when Min.x > Max.x or Min.y > Max.y (z is not looked at).

Sampling writes into caller-owned lists that keep their blocks, so sampling a
clip every frame allocates only while the joint count grows.
================================================================================
*/
class cAnim {
public:
    struct Hierarchy {
        cStr Name;
        int Parent = -1;  // index in Hierarchy, -1 for a root
    };

    // A joint's pose relative to the model origin (parents already composed in).
    struct FrameJoint {
        cVec3 Pos;
        cQuat Orient;  // x, y, z, w
        cVec3 Scale;
    };

    // A 3x4 skinning matrix, row after row: row r is m[4r..4r+2] (rotation and
    // scale) then m[4r+3] (translation). A point p maps to
    // (row0 · (p, 1), row1 · (p, 1), row2 · (p, 1)); a direction uses the first
    // three elements of each row.
    struct Joint {
        float m[12];
    };

    // The member shares the type's name; elsewhere the type is written
    // "struct cAnim::Hierarchy".
    cList<struct Hierarchy> Hierarchy;
    cList<cList<FrameJoint>> Frames;  // one list per frame, in Hierarchy order
    cList<cBounds> Bounds;            // one box per frame
    int Fps = 0;

    // Names, frames and boxes released; Fps 0.
    void Free();
    void Copy(const cAnim& other);
    // (frames - 1) / Fps with two or more frames and Fps > 0; else 0.
    float GetDurationSec() const;

    // --- sampling (cAnim.cpp) -------------------------------------------------
    // The frame index is clamped to the frames; a time becomes the frame
    // position Fps · t clamped to 0 .. frames - 1 (NaN counts as 0) and is
    // interpolated between its two frames (slerp for orientations; an empty box
    // gives way to the other frame's). A clip without frames gives an empty
    // list and cBounds::Empty.
    cBounds SetFrame(int frame, cList<FrameJoint>* out) const;
    cBounds SetFrame(float timeSec, cList<FrameJoint>* out) const;
    // Skinning matrices of a sampled pose for a model with as many joints as
    // the clip; otherwise (or without frames) an empty list and cBounds::Empty.
    cBounds SetFrame(int frame, const cModel& model, cList<Joint>* out) const;
    cBounds SetFrame(float timeSec, const cModel& model, cList<Joint>* out) const;
    // One matrix per entry: inverse bind pose, then scale, rotation and
    // translation of the pose. Empty output when the pose's entry count is not
    // the model's joint count.
    static void ToJoints(const cList<FrameJoint>& frame, const cModel& model, cList<Joint>* out);
    // The skinning matrix of one pose given the joint's inverse bind pose.
    static void ToJoint(const FrameJoint& pose, const cMat4& bindPoseInv, Joint* out);
    // Moves pose a toward pose b by t in place (nothing when the counts differ).
    static void LerpFrames(cList<FrameJoint>* a, const cList<FrameJoint>& b, float t);

    // --- editing (cAnimEdit.cpp) ----------------------------------------------
    // One box per frame around the joint positions (empty for a frame without
    // entries).
    void UpdateBounds();
    // One box per frame around the model skinned by that frame, when the model
    // is skinned and has as many joints as the clip; else UpdateBounds().
    void UpdateBounds(const cModel& model);
    // Positions as points through m, orientations turned by m's rotation, then
    // the boxes recomputed from the positions. Nothing when the box count is
    // not the frame count.
    void Transform(const cMat4& m);
    // Samples the clip evenly over its duration at another rate: about
    // fps · frames / Fps frames, at least 2. Nothing for fps < 1, the same
    // rate, fewer than two frames, or more than MaxResampledFrames frames (or
    // MaxResampledBytes of poses). A clip with Fps < 1 gives two copies of its
    // first frame.
    void ReSample(int fps);
    static constexpr int64_t MaxResampledFrames = int64_t(1) << 20;
    static constexpr int64_t MaxResampledBytes = int64_t(1) << 30;
    // Keeps the frames from round(start · Fps) up to, not including,
    // round(end · Fps), both clamped to the frames; nothing when fewer than two
    // frames would stay.
    void Crop(float startSec, float endSec);
    // Each inner frame, first to last, becomes the midpoint of its (already
    // smoothed) predecessor and its successor; boxes stay.
    void Smooth();

    // --- blending (cAnimBlend.cpp) --------------------------------------------
    // Nested blend, first pose first: weight k is pose k's share against the
    // blend of the poses after it, clamped to 0 .. 1 (the last pose takes what
    // remains and its weight is not read). Boxes blend alike, empty boxes giving
    // way. out receives one skinning matrix per model joint. A bounds (or
    // times) list of another length than the poses, fewer than n - 1 weights,
    // no poses, or (from two poses on) a pose or clip that does not fit the
    // model: cBounds::Empty and an empty output.
    static cBounds Blend(const cList<cList<FrameJoint>>& frames, const cList<cBounds>& bounds,
                         const cList<float>& weights, const cModel& model, cList<Joint>* out);
    // The same over clips, each sampled at its own time.
    static cBounds Blend(const cList<const cAnim*>& anims, const cList<float>& times, const cList<float>& weights,
                         const cModel& model, cList<Joint>* out);

    // --- drawing (cAnimDraw.cpp) ----------------------------------------------
    // A debugging picture of one pose through the current viewer: white lines
    // from each joint to its parent, with bounds the box in green, with names
    // each joint's name in blue centred on it ("Calibri 11"). Nothing for a
    // clip without frames. The frame index is clamped; a time is sampled.
    void DrawFrame(int frame, bool names, bool bounds) const;
    void DrawFrame(float timeSec, bool names, bool bounds) const;

    // --- shared by the sampling code ------------------------------------------
    // Where a time falls between two stored frames.
    struct SamplePoint {
        int Low;         // the earlier frame
        int High;        // the later frame (Low on the last frame)
        float Fraction;  // 0 at Low
    };
    // Requires at least one frame.
    SamplePoint FindSamplePoint(float timeSec) const;
    // Joint j of the pose at a sample point.
    FrameJoint SampleJoint(const SamplePoint& at, int joint) const;
    // The box at a sample point (an empty box gives way to the other).
    cBounds SampleBounds(const SamplePoint& at) const;
    // Box i, or cBounds::Empty for a frame without one.
    const cBounds& FrameBounds(int frame) const;

    static bool IsEmptyBox(const cBounds& box) { return box.Min.x > box.Max.x || box.Min.y > box.Max.y; }
    static FrameJoint LerpJoint(const FrameJoint& a, const FrameJoint& b, float t);
    // Min and Max moved from a toward b by t.
    static cBounds LerpBox(const cBounds& a, const cBounds& b, float t);
};

}  // namespace orvex
