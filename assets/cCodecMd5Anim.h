// cCodecMd5Anim: MD5 animation text as a cAnim (extension "Md5Anim"): a
// joint hierarchy, a base pose and per frame the packed joint components that
// change, posed in object space in the same axes as the MD5 mesh reader.
// Reading only.
#pragma once

#include "assets/cCodecMd5.h"
#include "io/cIO.h"

namespace orvex {

class cAnim;

struct cCodecMd5_HierarchyItem {
    cStr Name;
    int Parent = -1;     // index in the hierarchy, negative for none
    int Flags = 0;       // the components a frame sets: cCodecMd5_Anim::Flag bits
    int StartIndex = 0;  // the joint's first value in a frame's list
};

// A joint of the base pose, relative to its parent.
struct cCodecMd5_BaseJoint {
    cVec3 Pos = cVec3(0, 0, 0);
    cQuat Orient = cQuat(0, 0, 0, -1);
};

/*
================================================================================
cCodecMd5_Anim

The text whole. A frame without a block has no values and poses the joints
as the base frame does.
================================================================================
*/
struct cCodecMd5_Anim {
    // A hierarchy item's flags, taken in this order from the frame's values.
    enum Flag { PosX = 1, PosY = 2, PosZ = 4, OrientX = 8, OrientY = 16, OrientZ = 32 };

    cList<cCodecMd5_HierarchyItem> Hierarchy;
    cList<cCodecMd5_BaseJoint> BaseFrame;
    cList<cList<float>> Frames;     // the animated values per frame
    cList<cCodecMd5_Joint> Joints;  // the posed joints
    int FrameRate = 0;
    int NumAnimatedComponents = 0;

    // Parses the file and checks it (parents below the joint count, every
    // item's values inside numAnimatedComponents, every given frame of that
    // many values); then poses the joints in the base pose.
    bool Load(const cFile& file);
    // One block each, up to its "}"; the hierarchy and the base frame must
    // hold exactly "numJoints" lines, a frame exactly NumAnimatedComponents
    // values.
    bool LoadHierarchy(cCodecMd5_Reader& in);
    bool LoadBaseFrame(cCodecMd5_Reader& in);
    bool LoadFrame(cCodecMd5_Reader& in, int frame);
    // Joints in object space for the frame (clamped to the frames); nothing
    // without frames.
    void SetFrame(int frame);
    // Joints from the hierarchy and the base frame, relative to their parents.
    void ResetJoints();
    // Parent-relative joints to object space, in list order.
    void BuildJoints();
};

/*
================================================================================
cCodecMd5Anim

Every frame posed, then changed into the engine's axes (cCodecMd5_Axes)
with scale 1; boxes from the joint positions.
================================================================================
*/
class cCodecMd5Anim : public cIO::AnimCodec {
public:
    // Frames times joints above this fail the read: a clip of a hundred joints
    // has room for more than a hundred thousand frames, while a text of short
    // frame blocks for many joints cannot make gigabytes of poses.
    static constexpr int64_t MaxPoses = int64_t(1) << 24;

    bool Encodes() const override { return false; }
    // A failed read leaves an empty clip. Only the refusals that protect
    // memory are logged: a count the text cannot hold, too many poses, memory
    // that runs out.
    bool Decode(const cFile& file, cAnim* anim) override;
    bool Encode(const cAnim&, cFile*) override { return false; }
};

}  // namespace orvex
