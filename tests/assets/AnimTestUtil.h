// Helpers of the animation and camera tests: poses and clips built by hand,
// poses read from the reference tables, and the codecs of the file layer's
// registry.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/cAnim.h"
#include "assets/cModel.h"
#include "io/cIO.h"
#include "tests/assets/ModelTestUtil.h"
#include "tests/foundation/ExpectNear.h"

namespace orvex_test {

inline orvex::cAnim::FrameJoint Pose(const orvex::cVec3& pos, const orvex::cQuat& orient = orvex::cQuat::Identity,
                                     const orvex::cVec3& scale = orvex::cVec3(1, 1, 1)) {
    orvex::cAnim::FrameJoint pose;
    pose.Pos = pos;
    pose.Orient = orient;
    pose.Scale = scale;
    return pose;
}

// Ten numbers of a table row from at on: position, orientation x y z w, scale.
inline orvex::cAnim::FrameJoint PoseFromRow(const std::vector<double>& row, size_t at) {
    auto f = [&](size_t i) { return float(row[at + i]); };
    return Pose(orvex::cVec3(f(0), f(1), f(2)), orvex::cQuat(f(3), f(4), f(5), f(6)), orvex::cVec3(f(7), f(8), f(9)));
}

inline void ExpectPoseNear(const orvex::cAnim::FrameJoint& got, const orvex::cAnim::FrameJoint& expected,
                           float tolerance) {
    ExpectNear(got.Pos, expected.Pos, tolerance);
    ExpectNear(got.Orient, expected.Orient, tolerance);
    ExpectNear(got.Scale, expected.Scale, tolerance);
}

inline void ExpectPoseEq(const orvex::cAnim::FrameJoint& got, const orvex::cAnim::FrameJoint& expected) {
    EXPECT_EQ(got.Pos, expected.Pos);
    EXPECT_EQ(got.Orient, expected.Orient);
    EXPECT_EQ(got.Scale, expected.Scale);
}

inline void ExpectEmptyBox(const orvex::cBounds& box) { EXPECT_EQ(box, orvex::cBounds::Empty); }

// A clip at fps whose frames hold the poses given (one list per frame), with
// the boxes given or, when none are, boxes around the positions.
inline orvex::cAnim Clip(int fps, const std::vector<std::vector<orvex::cAnim::FrameJoint>>& frames,
                         const std::vector<orvex::cBounds>& boxes = {}) {
    orvex::cAnim anim;
    anim.Fps = fps;
    const int joints = frames.empty() ? 0 : int(frames[0].size());
    for (int j = 0; j < joints; j++) {
        struct orvex::cAnim::Hierarchy joint;
        joint.Name = orvex::cStr::Format("Joint%d", j);
        joint.Parent = j - 1;
        anim.Hierarchy.Add(joint);
    }
    for (const auto& poses : frames) {
        orvex::cList<orvex::cAnim::FrameJoint> frame;
        frame.AddRange(poses.data(), int(poses.size()));
        anim.Frames.Add(frame);
    }
    if (boxes.empty()) {
        anim.UpdateBounds();
    } else {
        anim.Bounds.AddRange(boxes.data(), int(boxes.size()));
    }
    return anim;
}

// A skinned model (no meshes) whose joints have the bind poses given.
inline orvex::cModel ModelWithBinds(const std::vector<std::pair<orvex::cVec3, orvex::cQuat>>& binds) {
    orvex::cModel model;
    model.IsStatic = false;
    for (size_t j = 0; j < binds.size(); j++) {
        orvex::cModel::Joint joint;
        joint.Name = orvex::cStr::Format("Joint%d", int(j));
        joint.Pos = binds[j].first;
        joint.Orient = binds[j].second;
        model.Joints.Add(joint);
    }
    return model;
}

inline orvex::cModel ModelWithIdentityBinds(int joints) {
    return ModelWithBinds(std::vector<std::pair<orvex::cVec3, orvex::cQuat>>(
        size_t(joints), {orvex::cVec3(0, 0, 0), orvex::cQuat::Identity}));
}

// "ca" bytes written by hand: fps 30, joints named "a" without parents, the
// frame count, then `rest` zero bytes for the frames and boxes.
inline std::string AnimFileBytes(int joints, int32_t frameCount, size_t rest) {
    std::string bytes = {'c', 'a', 0, 30, 0, char(joints & 0xFF), char(joints >> 8)};
    for (int j = 0; j < joints; j++) bytes += std::string("\x01\x00" "a" "\xFF\xFF", 5);
    for (int shift = 0; shift < 32; shift += 8) bytes += char((uint32_t(frameCount) >> shift) & 0xFF);
    return bytes + std::string(rest, '\0');
}

inline orvex::cIO::AnimCodec* AnimCodec() {
    const orvex::cList<orvex::cIO::AnimCodecInfo>& rows = orvex::cIO::GetAnimCodecs();
    for (int i = 0; i < rows.Count(); i++)
        if (orvex::cStr::CompareNoCase(rows[i].Extension, "canim") == 0) return rows[i].Codec;
    return nullptr;
}

inline orvex::cIO::CameraCodec* CameraCodec() {
    const orvex::cList<orvex::cIO::CameraCodecInfo>& rows = orvex::cIO::GetCameraCodecs();
    for (int i = 0; i < rows.Count(); i++)
        if (orvex::cStr::CompareNoCase(rows[i].Extension, "ccamera") == 0) return rows[i].Codec;
    return nullptr;
}

}  // namespace orvex_test
