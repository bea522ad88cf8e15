// The animation cache: clips by path, frame rate and transform.
#include "assets/cAnim.h"
#include "classengine/cConstInit.h"
#include "foundation/cMath.h"
#include "io/cIOAssetCaches.h"

namespace orvex {

/* ==== cIO_Anim ==== */

// One request's clip: a file may have several entries with other frame
// rates or transforms.
struct cIO_Anim {
    cAnim* Anim = nullptr;  // owned; null while unloaded
    cStr AbsFilePn;
    cStr FilePn;  // relative to the default folder
    cMat4 Transform = cMat4::Identity;
    int FileFps = 0;  // the file's own frame rate at the last load
    int Fps = 0;      // requested; 0 or less for the file's
};

// Never destroyed: objects destroyed at exit may still ask for a clip.
static cNeverDestroyed<cList<cIO_Anim>> cIO_Anims;

static const char* const s_Kind = "animation";

// The entry's parameters applied to a freshly loaded clip.
static void ApplyRequest(cAnim* anim, int fps, const cMat4& transform) {
    if (fps > 0) anim->Fps = fps;
    if (!cMat4::Equals(transform, cMat4::Identity, cMath::MatrixEpsilon)) anim->Transform(transform);
}

static bool Fits(const cIO_Anim& entry, int fps, const cMat4& transform) {
    const bool fpsFits = fps > 0 ? entry.Anim->Fps == fps : entry.Anim->Fps == entry.FileFps;
    return fpsFits && cMat4::Equals(entry.Transform, transform, 0.001f);
}

int cIO::GetAnimID(const char* path, int fps, const cMat4& transform) {
    cIO_Init();
    cList<cIO_Anim>& anims = cIO_Anims.Value;
    const cIO_AssetPath paths = cIO_MakeAssetPath(path);
    for (int id = cIO_FindAssetEntry(anims, paths.Abs, 0); id >= 0; id = cIO_FindAssetEntry(anims, paths.Abs, id + 1)) {
        if (!anims[id].Anim) ReloadAnim(id);
        // An entry whose file is gone has no clip to compare: the request
        // goes on and loads the file anew, which fails the same way.
        if (anims[id].Anim && Fits(anims[id], fps, transform)) return id;
    }

    cAnim* anim = new cAnim;
    if (!LoadAnim(paths.Abs.Ptr(), anim)) {
        delete anim;
        return -1;
    }
    cIO_Anim entry;
    entry.Anim = anim;
    entry.AbsFilePn = paths.Abs;
    entry.FilePn = paths.Rel;
    entry.Transform = transform;
    entry.FileFps = anim->Fps;
    entry.Fps = fps;
    ApplyRequest(anim, fps, transform);
    return anims.Add(entry);
}

static bool ReloadOne(int id) { return cIO::ReloadAnim(id); }

cAnim* cIO::GetAnimMutablePtr(int id) { return cIO_GetAssetPtr(cIO_Anims.Value, id, &cIO_Anim::Anim, ReloadOne); }

const cAnim* cIO::GetAnimPtr(int id) { return GetAnimMutablePtr(id); }

const cStr* cIO::GetAnimFilePn(int id) {
    const cList<cIO_Anim>& anims = cIO_Anims.Value;
    return id >= 0 && id < anims.Count() ? &anims[id].FilePn : nullptr;
}

bool cIO::ReloadAnim(int id) {
    return cIO_ReloadAsset(cIO_Anims.Value, id, &cIO_Anim::Anim, LoadAnim, [](cIO_Anim& entry, const cAnim& loaded) {
        entry.Anim->Copy(loaded);
        entry.FileFps = loaded.Fps;
        ApplyRequest(entry.Anim, entry.Fps, entry.Transform);
    });
}

void cIO::ReloadAnim(const char* path) { cIO_ReloadAssetsOfPath(cIO_Anims.Value, path, ReloadOne); }

void cIO::ReloadAnims() {
    cIO_LogReloadStart();
    const int reloaded = cIO_ReloadAllAssets(cIO_Anims.Value, ReloadOne);
    cIO_LogReloadEnd(cStr::Format("%d Anims.", reloaded).Ptr());
}

void cIO::UnloadAnims() { cIO_UnloadAssets(cIO_Anims.Value, &cIO_Anim::Anim, "Anims"); }

void cIO::FreeAnims() {
    UnloadAnims();
    cIO_Anims.Value.Free();
}

bool cIO::LoadAnim(const char* path, cAnim* anim) { return cIO_LoadAsset(path, anim, GetAnimCodecs(), s_Kind); }

bool cIO::SaveAnim(const char* path, const cAnim& anim) { return cIO_SaveAsset(path, anim, GetAnimCodecs(), s_Kind); }

}  // namespace orvex
