// The model cache: each model file decoded once and kept for the run.
#include "assets/cModel.h"
#include "classengine/cConstInit.h"
#include "foundation/cLog.h"
#include "io/cIO.h"
#include "io/cIOState.h"

namespace orvex {

namespace {

struct CachedModel {
    cStr Path;  // absolute
    cModel* Model;
};

// Never destroyed: file values destroyed at exit may still ask for a model,
// and the models stay reachable for the leak checker.
cNeverDestroyed<cList<CachedModel>> s_Models;

cIO::ModelCodec* FindModelCodec(const char* extension) {
    const cList<cIO::ModelCodecInfo>& codecs = cIO::GetModelCodecs();
    for (int i = 0; i < codecs.Count(); i++)
        if (cStr::CompareNoCase(codecs[i].Extension.Ptr(), extension) == 0) return codecs[i].Codec;
    return nullptr;
}

}  // namespace

int cIO::GetModelID(const char* path, bool noRenderBuffers) {
    if (!path || !*path) return -1;
    cIO_Init();
    cList<CachedModel>& models = s_Models.Value;
    cStr absolute = EnsureAbsolutePath(path);
    for (int i = 0; i < models.Count(); i++)
        if (cStr::CompareNoCase(models[i].Path.Ptr(), absolute.Ptr()) == 0) return i;

    cFile file;
    if (!LoadFile(absolute.Ptr(), &file, false)) {
        cLog::Warning("Can't load model file \"%s\"", path);
        return -1;
    }
    cStr extension = absolute.GetFileExtension();
    ModelCodec* codec = FindModelCodec(extension.Ptr());
    cModel* model = new cModel;
    if (!codec || !codec->Decode(file, model)) {
        cLog::Warning("Can't decode model file \"%s\"", path);
        delete model;
        return -1;
    }
    if (!noRenderBuffers) model->CreateRenderBuffers();
    models.Add(CachedModel{absolute, model});
    return models.Count() - 1;
}

cModel* cIO::GetModelPtr(int id) {
    const cList<CachedModel>& models = s_Models.Value;
    return id >= 0 && id < models.Count() ? models[id].Model : nullptr;
}

}  // namespace orvex
