// cAnim drawing: one pose as a debugging picture (bone lines, the frame's
// box and the joint names).
#include "assets/cAnim.h"
#include "foundation/cColor.h"
#include "render/cFontLayout.h"
#include "render/cRender.h"

namespace orvex {

/* ==== cAnim drawing ==== */

namespace {

// Bones in white from each joint to its parent, the box in green, and with
// names each joint's name in blue, centred where the world matrix puts it.
void DrawPose(const cList<struct cAnim::Hierarchy>& hierarchy, const cList<cAnim::FrameJoint>& pose,
              const cBounds& box, bool names, bool bounds, int font) {
    // A frame shorter than the hierarchy breaks the clip's invariant; draw
    // what both hold rather than read past the pose.
    int joints = hierarchy.Count() < pose.Count() ? hierarchy.Count() : pose.Count();
    for (int j = 0; j < joints; j++) {
        int parent = hierarchy[j].Parent;
        if (parent >= 0 && parent < joints) cRender::DrawLine(pose[parent].Pos, pose[j].Pos, cColor::White);
    }
    if (bounds) cRender::DrawBounds(box, cColor::Green);
    if (!names) return;
    // The colour form of DrawString projects its point as given, so the
    // joints go through the world matrix here and the matrix is identity
    // while the labels are drawn.
    cMat4 world = *cRender::GetWorldMatrix();
    cRender::SetWorldMatrix(cMat4::Identity);
    for (int j = 0; j < joints; j++) {
        cVec3 at = pose[j].Pos;
        cVec3::TransformCoordinate(&at, 1, world);
        cRender::DrawString(font, hierarchy[j].Name.Ptr(), at, cFontLayout::CenterX | cFontLayout::CenterY,
                            cColor::Blue);
    }
    cRender::SetWorldMatrix(world);
}

}  // namespace

void cAnim::DrawFrame(int frame, bool names, bool bounds) const {
    if (Frames.IsEmpty()) return;
    static const int FontID = cRender::GetFontID("Calibri 11");
    frame = frame < 0 ? 0 : (frame >= Frames.Count() ? Frames.Count() - 1 : frame);
    DrawPose(Hierarchy, Frames[frame], FrameBounds(frame), names, bounds, FontID);
}

void cAnim::DrawFrame(float timeSec, bool names, bool bounds) const {
    if (Frames.IsEmpty()) return;
    static const int FontID = cRender::GetFontID("Calibri 11");
    static cList<FrameJoint> s_Pose;  // kept, so a steady frame allocates nothing
    cBounds box = SetFrame(timeSec, &s_Pose);
    DrawPose(Hierarchy, s_Pose, box, names, bounds, FontID);
}

}  // namespace orvex
