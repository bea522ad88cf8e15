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

static bool ReloadOne(int id) { return cIO::ReloadCamera(id); }

cCamera* cIO::GetCameraPtr(int id) {
    return cIO_GetAssetPtr(cIO_Cameras.Value, id, &cIO_Camera::Camera, ReloadOne);
}

bool cIO::ReloadCamera(int id) {
    return cIO_ReloadAsset(cIO_Cameras.Value, id, &cIO_Camera::Camera, LoadCamera,
                           [](cIO_Camera& entry, const cCamera& loaded) {
                               // The shot count follows the file first: fewer shots
                               // must not keep stale ones, more must not be written
                               // past the list.
                               entry.Camera->Fps = loaded.Fps;
                               entry.Camera->Shots.SetCount(loaded.Shots.Count());
                               for (int i = 0; i < loaded.Shots.Count(); i++) entry.Camera->Shots[i] = loaded.Shots[i];
                           });
}

void cIO::ReloadCamera(const char* path) { cIO_ReloadAssetsOfPath(cIO_Cameras.Value, path, ReloadOne); }

void cIO::ReloadCameras() {
    cIO_LogReloadStart();
    const int reloaded = cIO_ReloadAllAssets(cIO_Cameras.Value, ReloadOne);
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
