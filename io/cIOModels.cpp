// The model cache: models by path and proxy flag.
#include "assets/cModel.h"
#include "classengine/cConstInit.h"
#include "io/cIOAssetCaches.h"

namespace orvex {

/* ==== cIO_Model ==== */

struct cIO_Model {
    cModel* Model = nullptr;  // owned; null while unloaded
    cStr AbsFilePn;
    cStr FilePn;         // relative to the default folder
    bool Proxy = false;  // no materials and no render buffers
};

// Never destroyed: file values destroyed at exit may still ask for a model.
static cNeverDestroyed<cList<cIO_Model>> cIO_Models;

static const char* const s_Kind = "model";

// What a drawable model needs beyond its file.
static void PrepareModel(cModel* model, bool proxy) {
    if (proxy) return;
    model->GetMaterialsID();
    model->CreateRenderBuffers();
}

int cIO::GetModelID(const char* path, bool proxy) {
    cIO_Init();
    cList<cIO_Model>& models = cIO_Models.Value;
    const cIO_AssetPath paths = cIO_MakeAssetPath(path);
    // An entry is reused only when both the absolute path and the proxy flag match, so one file
    // loaded as a proxy and as a full model gets two entries; the search resumes at id + 1 to step
    // past entries of the other kind.
    for (int id = cIO_FindAssetEntry(models, paths.Abs, 0); id >= 0; id = cIO_FindAssetEntry(models, paths.Abs, id + 1))
        if (models[id].Proxy == proxy) return id;

    cModel* model = new cModel;
    // On a failed load the new model is deleted, -1 is returned and nothing is cached, so a later
    // call with the same path tries the load again.
    if (!LoadModel(paths.Abs.Ptr(), model)) {
        delete model;
        return -1;
    }
    PrepareModel(model, proxy);
    cIO_Model entry;
    entry.Model = model;
    entry.AbsFilePn = paths.Abs;
    entry.FilePn = paths.Rel;
    entry.Proxy = proxy;
    // The id handed back is the entry's index in the list, which GetModelPtr and GetModelFilePn
    // index by.
    return models.Add(entry);
}

// Gives the shared cache helpers a plain function for reloading one id, choosing the int overload
// of ReloadModel.
static bool ReloadOne(int id) { return cIO::ReloadModel(id); }

cModel* cIO::GetModelPtr(int id) { return cIO_GetAssetPtr(cIO_Models.Value, id, &cIO_Model::Model, ReloadOne); }

const cStr* cIO::GetModelFilePn(int id) {
    const cList<cIO_Model>& models = cIO_Models.Value;
    // An id out of range, such as the -1 of a failed GetModelID, yields null.
    return id >= 0 && id < models.Count() ? &models[id].FilePn : nullptr;
}

bool cIO::ReloadModel(int id) {
    return cIO_ReloadAsset(cIO_Models.Value, id, &cIO_Model::Model, LoadModel,
                           [](cIO_Model& entry, const cModel& loaded) {
                               // The loaded data is copied into the existing cModel rather than
                               // swapping the pointer, so pointers already handed out keep naming
                               // the cached model; materials and buffers are then rebuilt unless
                               // it is a proxy.
                               entry.Model->Copy(loaded);
                               PrepareModel(entry.Model, entry.Proxy);
                           });
}

void cIO::ReloadModel(const char* path) { cIO_ReloadAssetsOfPath(cIO_Models.Value, path, ReloadOne); }

void cIO::ReloadModels() {
    cIO_LogReloadStart();
    // Bucket: 2 for a proxy, plus 1 for a skinned model.
    int buckets[4] = {0, 0, 0, 0};
    const cList<cIO_Model>& models = cIO_Models.Value;
    // Only successful reloads are counted; for example a skinned proxy goes to bucket 2 + 1 = 3,
    // logged as an Anim Proxy.
    for (int id = 0; id < models.Count(); id++)
        if (ReloadModel(id)) buckets[(models[id].Proxy ? 2 : 0) + (models[id].Model->IsStatic ? 0 : 1)]++;
    cIO_LogReloadEnd(cStr::Format("%d Static Models, %d Anim Models, %d Static Proxies, %d Anim Proxies.", buckets[0],
                                  buckets[1], buckets[2], buckets[3])
                         .Ptr());
}

void cIO::UnloadModels() { cIO_UnloadAssets(cIO_Models.Value, &cIO_Model::Model, "Models"); }

void cIO::FreeModels() {
    UnloadModels();
    // Runs after UnloadModels, since the list entries hold the only pointers to the owned models.
    cIO_Models.Value.Free();
}

bool cIO::LoadModel(const char* path, cModel* model) { return cIO_LoadAsset(path, model, GetModelCodecs(), s_Kind); }

bool cIO::SaveModel(const char* path, const cModel& model) {
    return cIO_SaveAsset(path, model, GetModelCodecs(), s_Kind);
}

}  // namespace orvex
