// cCodecAnim: reading and writing the "ca" animation format.
//
// Sections: records, reader, writer.
#include "assets/cCodecAnim.h"

#include "assets/cAnim.h"
#include "assets/cAssetStream.h"
#include "assets/cOutOfMemory.h"
#include "foundation/cLog.h"
#include "foundation/cSizeCheck.h"

namespace orvex {

/* ==== cCodecAnim records ==== */

namespace {

// The smallest joint record (an empty name), against which the joint count is
// checked before the hierarchy is sized.
constexpr int MinJointBytes = 2 + 2;

cVec3 GetVec3Q15x256(const unsigned char* p) {
    using R = cAssetReader;
    return cVec3(R::GetQ15x256(p), R::GetQ15x256(p + 2), R::GetQ15x256(p + 4));
}

void ReadPose(const unsigned char* p, cAnim::FrameJoint* pose) {
    pose->Pos = GetVec3Q15x256(p);
    pose->Orient = cAssetReader::QuatFromQ15(p + 6);
    pose->Scale = GetVec3Q15x256(p + 12);
}

bool PutVec3Q15x256(unsigned char* p, const cVec3& v) {
    using W = cAssetWriter;
    return W::PutQ15x256Checked(p, v.x) && W::PutQ15x256Checked(p + 2, v.y) && W::PutQ15x256Checked(p + 4, v.z);
}

// Negated when w < 0 so that the reader's non-negative w rebuilds it.
bool PutQuatQ15(unsigned char* p, const cQuat& q) {
    using W = cAssetWriter;
    const float sign = q.w < 0 ? -1.0f : 1.0f;
    return W::PutQ15Checked(p, q.x * sign) && W::PutQ15Checked(p + 2, q.y * sign) && W::PutQ15Checked(p + 4, q.z * sign);
}

bool WritePose(const cAnim::FrameJoint& pose, unsigned char* p) {
    return PutVec3Q15x256(p, pose.Pos) && PutQuatQ15(p + 6, pose.Orient) && PutVec3Q15x256(p + 12, pose.Scale);
}

}  // namespace

/* ==== cCodecAnim reader ==== */

namespace {

// Whether count (0 or more) records of recordBytes each fit in what is left;
// a count that does not is logged.
bool Backed(const cAssetReader& in, int64_t count, int64_t recordBytes, const char* what) {
    if (in.Holds(count, recordBytes)) return true;
    cLog::Message("Animation file: %lld %s need at least %lld bytes, and %lld bytes are left; refused",
                  (long long)count, what, (long long)cSizeCheck::Mul(count, recordBytes), (long long)in.BytesLeft());
    return false;
}

bool ReadHierarchy(cAssetReader& in, cAnim* anim) {
    unsigned count;
    if (!in.U16(&count) || count > unsigned(cAssetCodec::MaxShort) || !Backed(in, count, MinJointBytes, "joints"))
        return false;
    anim->Hierarchy.SetCount(int(count));
    for (int i = 0; i < int(count); i++) {
        struct cAnim::Hierarchy& joint = anim->Hierarchy[i];
        if (!in.String(&joint.Name) || !in.I16(&joint.Parent)) return false;
        if (joint.Parent < -1 || joint.Parent >= int(count)) return false;  // a later joint may be the parent
    }
    return true;
}

// The frame count sizes a list of lists: every frame's poses and its box must
// be present before anything is allocated.
bool ReadFrames(cAssetReader& in, cAnim* anim) {
    const int joints = anim->Hierarchy.Count();
    const int64_t frameBytes = int64_t(cCodecAnim::PoseBytes) * joints;
    int frameCount;
    if (!in.I32(&frameCount) || frameCount < 0 || !Backed(in, frameCount, frameBytes + cCodecAnim::BoxBytes, "frames"))
        return false;
    anim->Frames.SetCount(frameCount);
    for (int i = 0; i < frameCount; i++) {
        cList<cAnim::FrameJoint>& pose = anim->Frames[i];
        pose.Resize(joints, false);  // no spare slots: a clip may have millions of small frames
        pose.SetCount(joints);
        const unsigned char* p = in.Take(frameBytes);
        for (int j = 0; j < joints; j++) ReadPose(p + int64_t(cCodecAnim::PoseBytes) * j, &pose[j]);
    }
    anim->Bounds.SetCount(frameCount);
    const unsigned char* boxes = in.Take(int64_t(cCodecAnim::BoxBytes) * frameCount);
    for (int i = 0; i < frameCount; i++) {
        const unsigned char* p = boxes + int64_t(cCodecAnim::BoxBytes) * i;
        anim->Bounds[i] = cBounds(GetVec3Q15x256(p), GetVec3Q15x256(p + 6));
    }
    return true;
}

bool ReadClip(cAssetReader& in, cAnim* anim) {
    unsigned magic, version, fps;
    if (!in.U16(&magic) || magic != cCodecAnim::Magic) return false;
    if (!in.U8(&version) || version != 0) return false;
    if (!in.U16(&fps) || fps > unsigned(cAssetCodec::MaxShort)) return false;
    anim->Fps = int(fps);
    return ReadHierarchy(in, anim) && ReadFrames(in, anim);
}

}  // namespace

bool cCodecAnimDecode(const cFile& file, cAnim* anim) {
    cAssetReader in(file);
    const bool ok = cOutOfMemory_Refuse(
        "Animation file", [&] { return ReadClip(in, anim); }, [&] { anim->Free(); });
    in.Finish();
    return ok;
}

bool cCodecAnim::Decode(const cFile& file, cAnim* anim) {
    anim->Free();
    if (cCodecAnimDecode(file, anim)) return true;
    anim->Free();
    return false;
}

/* ==== cCodecAnim writer ==== */

namespace {

// What the header fields and the reader's checks allow, and the clip's own
// invariants (one pose per joint in every frame, one box per frame).
bool Storable(const cAnim& anim) {
    const int joints = anim.Hierarchy.Count();
    if (anim.Fps < 0 || anim.Fps > cAssetCodec::MaxShort || joints > cAssetCodec::MaxShort) return false;
    for (int i = 0; i < joints; i++) {
        const struct cAnim::Hierarchy& joint = anim.Hierarchy[i];
        if (!cAssetWriter::Storable(joint.Name) || joint.Parent < -1 || joint.Parent >= joints) return false;
    }
    for (int i = 0; i < anim.Frames.Count(); i++)
        if (anim.Frames[i].Count() != joints) return false;
    return anim.Bounds.Count() == anim.Frames.Count();
}

int64_t EncodedSize(const cAnim& anim) {
    int64_t size = 2 + 1 + 2 + 2 + 4;
    for (int i = 0; i < anim.Hierarchy.Count(); i++) size += MinJointBytes + anim.Hierarchy[i].Name.Length;
    const int64_t frameBytes = int64_t(cCodecAnim::PoseBytes) * anim.Hierarchy.Count() + cCodecAnim::BoxBytes;
    return size + frameBytes * anim.Frames.Count();
}

bool WriteFrames(const cAnim& anim, cAssetWriter* out) {
    const int joints = anim.Hierarchy.Count();
    for (int i = 0; i < anim.Frames.Count(); i++) {
        unsigned char* p = out->Append(cCodecAnim::PoseBytes * joints);
        for (int j = 0; j < joints; j++)
            if (!WritePose(anim.Frames[i][j], p + cCodecAnim::PoseBytes * j)) return false;
    }
    for (int i = 0; i < anim.Bounds.Count(); i++) {
        unsigned char* p = out->Append(cCodecAnim::BoxBytes);
        if (!PutVec3Q15x256(p, anim.Bounds[i].Min) || !PutVec3Q15x256(p + 6, anim.Bounds[i].Max)) return false;
    }
    return true;
}

}  // namespace

bool cCodecAnim::Encode(const cAnim& anim, cFile* file) {
    if (!Storable(anim)) return false;
    const int64_t size = EncodedSize(anim);
    if (!file->CanGrowBy(size)) return false;

    cAssetWriter out;
    out.Reserve(int(size));
    out.U16(Magic);
    out.U8(0);
    out.U16(unsigned(anim.Fps));
    out.U16(unsigned(anim.Hierarchy.Count()));
    for (int i = 0; i < anim.Hierarchy.Count(); i++) {
        out.String(anim.Hierarchy[i].Name);
        out.U16(unsigned(anim.Hierarchy[i].Parent) & 0xFFFF);
    }
    out.U32(uint32_t(anim.Frames.Count()));
    if (!WriteFrames(anim, &out)) return false;
    return out.WriteTo(file);
}

}  // namespace orvex
