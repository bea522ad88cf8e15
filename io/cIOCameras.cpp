// The camera-path cache: paths by file.
#include "assets/cCamera.h"
#include "classengine/cConstInit.h"
#include "io/cIOAssetCaches.h"

namespace orvex {

/* ==== cIO_Camera ==== */

struct cIO_Camera {
    cCamera* Camera = nullptr;  // owned; null while unloaded
    cStr AbsFilePn;
};

// Never destroyed: objects destroyed at exit may still ask for a path.
static cNeverDestroyed<cList<cIO_Camera>> cIO_Cameras;

static const char* const s_Kind = "camera";

int cIO::GetCameraID(const char* path) {
    cIO_Init();
    cList<cIO_Camera>& cameras = cIO_Cameras.Value;
    const cStr absolute = EnsureAbsolutePath(path ? path : "");
    const int cached = cIO_FindAssetEntry(cameras, absolute, 0);
    if (cached >= 0) return cached;

    cCamera* camera = new cCamera;
    if (!LoadCamera(absolute.Ptr(), camera)) {
        delete camera;
        return -1;
    }
    cIO_Camera entry;
    entry.Camera = camera;
    entry.AbsFilePn = absolute;
    return cameras.Add(entry);
}

cCamera* cIO::GetCameraPtr(int id) {
    cList<cIO_Camera>& cameras = cIO_Cameras.Value;
    if (id < 0 || id >= cameras.Count()) return nullptr;
    if (!cameras[id].Camera) ReloadCamera(id);
    return cameras[id].Camera;
}

bool cIO::ReloadCamera(int id) {
    cList<cIO_Camera>& cameras = cIO_Cameras.Value;
    if (id < 0 || id >= cameras.Count()) return false;
    cCamera loaded;
    if (!LoadCamera(cameras[id].AbsFilePn.Ptr(), &loaded)) return false;
    cIO_Camera& entry = cameras[id];
    if (!entry.Camera) entry.Camera = new cCamera;
    // The shot count follows the file first: fewer shots must not keep stale
    // ones, more must not be written past the list.
    entry.Camera->Fps = loaded.Fps;
    entry.Camera->Shots.SetCount(loaded.Shots.Count());
    for (int i = 0; i < loaded.Shots.Count(); i++) entry.Camera->Shots[i] = loaded.Shots[i];
    return true;
}

void cIO::ReloadCamera(const char* path) {
    cIO_Init();
    const cList<cIO_Camera>& cameras = cIO_Cameras.Value;
    const cStr absolute = EnsureAbsolutePath(path ? path : "");
    for (int id = cIO_FindAssetEntry(cameras, absolute, 0); id >= 0; id = cIO_FindAssetEntry(cameras, absolute, id + 1))
        ReloadCamera(id);
}

void cIO::ReloadCameras() {
    cIO_LogReloadStart();
    int reloaded = 0;
    for (int id = 0; id < cIO_Cameras.Value.Count(); id++) reloaded += ReloadCamera(id) ? 1 : 0;
    cIO_LogReloadEnd(cStr::Format("%d Cameras.", reloaded).Ptr());
}

void cIO::UnloadCameras() { cIO_UnloadAssets(cIO_Cameras.Value, &cIO_Camera::Camera, "Cameras"); }

void cIO::FreeCameras() {
    UnloadCameras();
    cIO_Cameras.Value.Free();
}

bool cIO::LoadCamera(const char* path, cCamera* camera) {
    return cIO_LoadAsset(path, camera, GetCameraCodecs(), s_Kind);
}

bool cIO::SaveCamera(const char* path, const cCamera& camera) {
    return cIO_SaveAsset(path, camera, GetCameraCodecs(), s_Kind);
}

}  // namespace orvex
