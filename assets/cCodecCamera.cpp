// cCodecCamera: reading and writing the "cc" camera path format.
//
// Sections: reader, writer.
#include "assets/cCodecCamera.h"

#include "assets/cAssetStream.h"
#include "assets/cCamera.h"

namespace orvex {

/* ==== cCodecCamera reader ==== */

namespace {

void ReadKey(const unsigned char* p, cCamera::Key* key) {
    using R = cAssetReader;
    key->Pos = cVec3(R::GetF32(p), R::GetF32(p + 4), R::GetF32(p + 8));
    key->Orient = R::QuatFromXyz(R::GetF32(p + 12), R::GetF32(p + 16), R::GetF32(p + 20));
    key->Fov = R::GetQ15x256(p + 24);
}

// The key count sizes a list: all its keys must be present first.
bool ReadShot(cAssetReader& in, cCamera::Camera* shot) {
    int keyCount;
    if (!in.String(&shot->Name) || !in.F32(&shot->ZNear) || !in.F32(&shot->ZFar)) return false;
    if (!in.I32(&shot->StartFrame) || shot->StartFrame < 0) return false;
    if (!in.I32(&keyCount) || !in.Holds(keyCount, cCodecCamera::KeyBytes)) return false;
    shot->Keys.SetCount(keyCount);
    const unsigned char* keys = in.Take(int64_t(cCodecCamera::KeyBytes) * keyCount);
    for (int k = 0; k < keyCount; k++) ReadKey(keys + int64_t(cCodecCamera::KeyBytes) * k, &shot->Keys[k]);
    return true;
}

bool ReadPath(cAssetReader& in, cCamera* camera) {
    unsigned magic, reserved;
    int shotCount;
    if (!in.U16(&magic) || magic != cCodecCamera::Magic) return false;
    if (!in.U8(&reserved) || reserved != 0) return false;
    if (!in.I32(&camera->Fps) || camera->Fps < 0) return false;
    // Likewise the shot count, against the smallest shot record.
    if (!in.I32(&shotCount) || !in.Holds(shotCount, cCodecCamera::MinShotBytes)) return false;
    camera->Shots.SetCount(shotCount);
    for (int i = 0; i < shotCount; i++)
        if (!ReadShot(in, &camera->Shots[i])) return false;
    return true;
}

}  // namespace

bool cCodecCameraDecode(const cFile& file, cCamera* camera) {
    cAssetReader in(file);
    const bool ok = ReadPath(in, camera);
    in.Finish();
    return ok;
}

bool cCodecCamera::Decode(const cFile& file, cCamera* camera) {
    camera->Free();
    if (cCodecCameraDecode(file, camera)) return true;
    camera->Free();
    return false;
}

/* ==== cCodecCamera writer ==== */

namespace {

// What the reader accepts back: it refuses negative rates and start frames
// and names it cannot hold.
bool Storable(const cCamera& camera) {
    if (camera.Fps < 0) return false;
    for (int i = 0; i < camera.Shots.Count(); i++) {
        const cCamera::Camera& shot = camera.Shots[i];
        if (shot.StartFrame < 0 || !cAssetWriter::Storable(shot.Name)) return false;
    }
    return true;
}

int64_t EncodedSize(const cCamera& camera) {
    int64_t size = 2 + 1 + 4 + 4;
    for (int i = 0; i < camera.Shots.Count(); i++) {
        const cCamera::Camera& shot = camera.Shots[i];
        size += cCodecCamera::MinShotBytes + shot.Name.Length + int64_t(cCodecCamera::KeyBytes) * shot.Keys.Count();
    }
    return size;
}

// Negated when w < 0 so that the reader's non-negative w rebuilds it; the
// field of view fails when it leaves the 16-bit range.
bool WriteKey(const cCamera::Key& key, unsigned char* p) {
    using W = cAssetWriter;
    const float sign = key.Orient.w < 0 ? -1.0f : 1.0f;
    W::PutF32(p, key.Pos.x);
    W::PutF32(p + 4, key.Pos.y);
    W::PutF32(p + 8, key.Pos.z);
    W::PutF32(p + 12, key.Orient.x * sign);
    W::PutF32(p + 16, key.Orient.y * sign);
    W::PutF32(p + 20, key.Orient.z * sign);
    return W::PutQ15x256Checked(p + 24, key.Fov);
}

}  // namespace

bool cCodecCamera::Encode(const cCamera& camera, cFile* file) {
    if (!Storable(camera)) return false;
    const int64_t size = EncodedSize(camera);
    if (!file->CanGrowBy(size)) return false;

    cAssetWriter out;
    out.Reserve(int(size));
    out.U16(Magic);
    out.U8(0);
    out.U32(uint32_t(camera.Fps));
    out.U32(uint32_t(camera.Shots.Count()));
    for (int i = 0; i < camera.Shots.Count(); i++) {
        const cCamera::Camera& shot = camera.Shots[i];
        out.String(shot.Name);
        out.F32(shot.ZNear);
        out.F32(shot.ZFar);
        out.U32(uint32_t(shot.StartFrame));
        out.U32(uint32_t(shot.Keys.Count()));
        unsigned char* keys = out.Append(KeyBytes * shot.Keys.Count());
        for (int k = 0; k < shot.Keys.Count(); k++)
            if (!WriteKey(shot.Keys[k], keys + KeyBytes * k)) return false;
    }
    return out.WriteTo(file);
}

}  // namespace orvex
