// cCodecMd5Anim: parsing an MD5 animation text, posing its joints frame by
// frame, and the clip built from the poses.
//
// Sections: blocks, file, posing, clip.
#include "assets/cCodecMd5Anim.h"

#include "assets/cAnim.h"
#include "assets/cOutOfMemory.h"
#include "foundation/cFile.h"
#include "foundation/cLog.h"
#include "foundation/cMat3.h"

namespace orvex {

/* ==== cCodecMd5_Anim ==== */

bool cCodecMd5_Anim::LoadHierarchy(cCodecMd5_Reader& in) {
    // The block's line count is the count an earlier numJoints set. Before any numJoints it is 0,
    // so only an empty block passes. The tokens are name, parent, flags and start index; the block
    // delimiters strip the quotes.
    return cCodecMd5_ReadBlock(in, cCodecMd5_BlockDelimiters, Hierarchy.Count(), 4, [&](int i) {
        cCodecMd5_HierarchyItem& item = Hierarchy[i];
        item.Name = in.Tokens()[0];
        return in.Int(1, &item.Parent) && in.Int(2, &item.Flags) && in.Int(3, &item.StartIndex);
    });
}

bool cCodecMd5_Anim::LoadBaseFrame(cCodecMd5_Reader& in) {
    // The brackets are delimiters, leaving six numbers: position, then orientation x, y, z with w
    // completed.
    return cCodecMd5_ReadBlock(in, cCodecMd5_BaseFrameDelimiters, BaseFrame.Count(), 6, [&](int i) {
        cVec3 q;
        if (!in.Vec3(0, &BaseFrame[i].Pos) || !in.Vec3(3, &q)) return false;
        BaseFrame[i].Orient = cCodecMd5_Orientation(q);
        return true;
    });
}

// Values may spread over any number of lines, one slot per token, and the block must supply
// exactly NumAnimatedComponents. The list is sized by the count in force when the block is read;
// Load checks a later restatement.
bool cCodecMd5_Anim::LoadFrame(cCodecMd5_Reader& in, int frame) {
    cList<float>& values = Frames[frame];
    values.SetCount(NumAnimatedComponents);
    int read = 0;
    while (in.Next(cCodecMd5_StatementDelimiters)) {
        if (in.Is("}")) return read == NumAnimatedComponents;
        for (int t = 0; t < in.Count(); t++)
            if (read >= NumAnimatedComponents || !in.Float(t, &values[read++])) return false;
    }
    return false;
}

namespace {

// Only the six low bits name components, in SetFrame's order. Example: flags 63 gives 6, and flags
// 0x45 (bits 0, 2, 6) gives 2.
int SetBits(int flags) { return __builtin_popcount(unsigned(flags) & 63u); }

}  // namespace

bool cCodecMd5_Anim::Load(const cFile& file) {
    // Everything is emptied first, so a refused or repeated load starts clean.
    Hierarchy.Free();
    BaseFrame.Free();
    Frames.Free();
    Joints.Free();
    FrameRate = NumAnimatedComponents = 0;
    cCodecMd5_Reader in(file);
    int n;
    // Statements may come in any order; unknown keywords are skipped.
    while (in.Next(cCodecMd5_StatementDelimiters)) {
        if (in.Is("numFrames")) {
            if (!in.EntryCount(&n, cCodecMd5_MinText::Frame)) return false;
            Frames.SetCount(n);
            // A frame whose block never appears stays empty, and SetFrame then leaves that frame
            // at the base pose.
            for (int f = 0; f < n; f++) Frames[f].Clear();
        } else if (in.Is("numJoints")) {
            if (!in.EntryCount(&n, cCodecMd5_MinText::AnimJoint)) return false;
            // A restated numJoints drops the hierarchy and base frame lines read before it.
            cCodecMd5_Reset(&Hierarchy, n);
            cCodecMd5_Reset(&BaseFrame, n);
        } else if (in.Is("frameRate")) {
            if (!in.Int(1, &FrameRate)) return false;
        } else if (in.Is("numAnimatedComponents")) {
            if (!in.EntryCount(&NumAnimatedComponents, cCodecMd5_MinText::AnimatedComponent)) return false;
        } else if (in.Is("hierarchy")) {
            if (!LoadHierarchy(in)) return false;
        } else if (in.Is("baseframe")) {
            if (!LoadBaseFrame(in)) return false;
        } else if (in.Is("frame")) {
            // The frame index must lie in the numFrames range, so a frame block before numFrames
            // fails. A repeated index reads over the earlier values.
            if (!in.Int(1, &n) || n < 0 || n >= Frames.Count() || !LoadFrame(in, n)) return false;
        }
    }

    // Posing reads parents and frame values unchecked: a parent must be a
    // joint, an item's values must lie in every frame's list, and a count
    // stated again after a frame block must still fit that block.
    for (int i = 0; i < Hierarchy.Count(); i++) {
        const cCodecMd5_HierarchyItem& item = Hierarchy[i];
        const int bits = SetBits(item.Flags);
        // Negative parents pass and mean none; a parent at or past the joint count is refused.
        if (item.Parent >= Hierarchy.Count()) return false;
        // Example: flags 7 (3 bits) and StartIndex 4 against 6 components gives 4 + 3 = 7 > 6, so
        // it is refused. The int64 sum cannot overflow near INT_MAX.
        if (bits > 0 && (item.StartIndex < 0 || int64_t(item.StartIndex) + bits > NumAnimatedComponents)) return false;
    }
    for (int f = 0; f < Frames.Count(); f++)
        if (!Frames[f].IsEmpty() && Frames[f].Count() != NumAnimatedComponents) return false;
    // Leaves Joints in the base pose, in object space.
    ResetJoints();
    BuildJoints();
    return true;
}

/* ==== cCodecMd5_Anim posing ==== */

void cCodecMd5_Anim::ResetJoints() {
    // Sized before the ParentJoint pointers are taken, since SetCount may move the entries.
    // Positions and orientations start relative to their parents.
    Joints.SetCount(Hierarchy.Count());
    for (int i = 0; i < Hierarchy.Count(); i++) {
        cCodecMd5_Joint& joint = Joints[i];
        joint.Name = Hierarchy[i].Name;
        joint.Parent = Hierarchy[i].Parent;
        joint.ParentJoint = joint.Parent >= 0 ? &Joints[joint.Parent] : nullptr;
        joint.Pos = BaseFrame[i].Pos;
        joint.Orient = BaseFrame[i].Orient;
    }
}

void cCodecMd5_Anim::SetFrame(int frame) {
    if (Frames.IsEmpty()) return;
    ResetJoints();
    // Example: with 5 frames, -1 becomes 0 and 9 becomes 4.
    frame = frame < 0 ? 0 : frame >= Frames.Count() ? Frames.Count() - 1 : frame;
    const cList<float>& values = Frames[frame];
    if (!values.IsEmpty()) {
        for (int i = 0; i < Joints.Count(); i++) {
            cCodecMd5_Joint& joint = Joints[i];
            float* components[6] = {&joint.Pos.x, &joint.Pos.y, &joint.Pos.z,
                                    &joint.Orient.x, &joint.Orient.y, &joint.Orient.z};
            // Each set bit takes the next value from StartIndex on; unset components keep the base
            // frame's. Example: flags 9 and StartIndex 10 give Pos.x = values[10] and Orient.x =
            // values[11].
            int k = Hierarchy[i].StartIndex;
            for (int bit = 0; bit < 6; bit++)
                if (Hierarchy[i].Flags & (1 << bit)) *components[bit] = values[k++];
            // Completed for every joint, including one with no orientation bits, where it repeats
            // the base frame's w.
            joint.Orient.w = cCodecMd5_CompleteW(joint.Orient.x, joint.Orient.y, joint.Orient.z);
        }
    }
    BuildJoints();
}

void cCodecMd5_Anim::BuildJoints() {
    // One pass in index order, reading each parent's current values; they are in object space
    // already only when the parent's index is lower.
    for (int i = 0; i < Joints.Count(); i++) {
        cCodecMd5_Joint& joint = Joints[i];
        if (joint.Parent < 0) continue;
        // Copies: a joint may name itself as its parent.
        const cVec3 parentPos = Joints[joint.Parent].Pos;
        const cQuat parentOrient = Joints[joint.Parent].Orient;
        // The local offset is turned by the parent's orientation, then moved to the parent's
        // position.
        joint.Pos = parentPos + joint.Pos * parentOrient.ToMat3();
        joint.Orient = cCodecMd5_Hamilton(parentOrient, joint.Orient);
    }
}

/* ==== cCodecMd5Anim ==== */

namespace {

// The parsed text's poses in the engine's axes, one list per frame sized to
// the joints exactly (a clip of few joints and many frames would otherwise
// keep spare slots in every frame).
void AddFrames(cCodecMd5_Anim& md5, cAnim* anim) {
    // Each SetFrame call poses md5.Joints for that frame. The text has no scale, so every scale is
    // 1.
    const int joints = md5.Hierarchy.Count(), frames = md5.Frames.Count();
    const cCodecMd5_Axes axes;
    anim->Frames.SetCount(frames);
    for (int f = 0; f < frames; f++) {
        md5.SetFrame(f);
        cList<cAnim::FrameJoint>& poses = anim->Frames[f];
        poses.Resize(joints, false);
        poses.SetCount(joints);
        for (int i = 0; i < joints; i++) {
            poses[i].Pos = axes.Point(md5.Joints[i].Pos);
            poses[i].Orient = axes.Orient(md5.Joints[i].Orient);
            poses[i].Scale = cVec3(1, 1, 1);
        }
    }
}

// The text parsed and the clip built; false when the text is refused.
bool Build(const cFile& file, cAnim* anim) {
    cCodecMd5_Anim md5;
    if (!md5.Load(file)) return false;
    const int joints = md5.Hierarchy.Count(), frames = md5.Frames.Count();
    // The product is taken in 64 bits, so even huge frame and joint counts are compared without
    // overflow, and this check comes before the clip's frames are sized.
    if (int64_t(frames) * joints > cCodecMd5Anim::MaxPoses) {
        cLog::Message("MD5 animation: %d frames of %d joints are more than %lld poses; refused", frames, joints,
                      (long long)cCodecMd5Anim::MaxPoses);
        return false;
    }

    anim->Fps = md5.FrameRate;
    anim->Hierarchy.SetCount(joints);
    for (int i = 0; i < joints; i++) {
        anim->Hierarchy[i].Name = md5.Hierarchy[i].Name;
        // Any negative parent becomes -1.
        anim->Hierarchy[i].Parent = md5.Hierarchy[i].Parent < 0 ? -1 : md5.Hierarchy[i].Parent;  // any negative is none
    }
    AddFrames(md5, anim);
    // It reads the poses AddFrames just wrote, so it must come after it.
    anim->UpdateBounds();
    return true;
}

}  // namespace

bool cCodecMd5Anim::Decode(const cFile& file, cAnim* anim) {
    anim->Free();
    // On running out of memory, the refusal frees the clip. The free after any false then leaves
    // an empty clip for a refused text as well.
    const bool read = cOutOfMemory_Refuse(
        "MD5 animation", [&] { return Build(file, anim); }, [&] { anim->Free(); });
    if (!read) anim->Free();
    return read;
}

}  // namespace orvex
