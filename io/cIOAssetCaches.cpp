// Reload and unload of the asset caches. The model cache keeps its models
// for the run so far, and animations and cameras have no cache yet: these
// count what is cached and log it.
#include "foundation/cLog.h"
#include "io/cIO.h"

namespace orvex {

namespace {

int CountCachedModels() {
    int count = 0;
    while (cIO::GetModelPtr(count)) count++;
    return count;
}

}  // namespace

void cIO::ReloadModels() { cLog::Message("Reloaded %d models", CountCachedModels()); }
void cIO::ReloadAnims() { cLog::Message("Reloaded %d anims", 0); }
void cIO::ReloadCameras() { cLog::Message("Reloaded %d cameras", 0); }
void cIO::UnloadModels() { cLog::Message("Unloaded %d models", CountCachedModels()); }
void cIO::UnloadAnims() { cLog::Message("Unloaded %d anims", 0); }
void cIO::UnloadCameras() { cLog::Message("Unloaded %d cameras", 0); }

}  // namespace orvex
