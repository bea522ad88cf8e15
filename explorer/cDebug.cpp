/*
 * Registers the debug object's members with the class engine and keeps its live counters through a
 * load. The six reload buttons forward to the renderer, the file layer and audio. The two DPI
 * texts and the four counters are registered as labels. GetInstance hands out one lazily made
 * instance that every caller shares.
 */
#include "explorer/cDebug.h"

#include "io/cIO.h"
#include "platform/cAudio.h"
#include "render/cRender.h"

namespace orvex {

/* ==== cDebug_Reload ==== */

void cDebug_Reload::RegisterMemberList() {
    ORVEX_BUTTON(cDebug_Reload, ReloadShaders);
    ORVEX_BUTTON(cDebug_Reload, ReloadTextures);
    ORVEX_BUTTON(cDebug_Reload, ReloadModels);
    ORVEX_BUTTON(cDebug_Reload, ReloadAnims);
    ORVEX_BUTTON(cDebug_Reload, ReloadCameras);
    ORVEX_BUTTON(cDebug_Reload, ReloadSounds);
}

void cDebug_Reload::ReloadShaders() { cRender::ReloadShaders(); }
void cDebug_Reload::ReloadTextures() { cRender::ReloadTextures(); }
void cDebug_Reload::ReloadModels() { cIO::ReloadModels(); }
void cDebug_Reload::ReloadAnims() { cIO::ReloadAnims(); }
void cDebug_Reload::ReloadCameras() { cIO::ReloadCameras(); }
void cDebug_Reload::ReloadSounds() { cAudio::ReloadAllSounds(); }

/* ==== cDebug_DPI ==== */

void cDebug_DPI::RegisterMemberList() {
    Member<_cLabel>(&WindowsInkDPI, "WindowsInkDPI");
    Member<_cLabel>(&ScaleFactorInSystemSettings, "ScaleFactorInSystemSettings");
}

/* ==== cDebug ==== */

void cDebug::RegisterMemberList() {
    Member(&Reload, "Reload");
    Member(&DPI, "DPI");
    Member<_cLabelInt>(&OpenFilesCount, "OpenFilesCount");
    Member<_cLabelInt>(&InputEventsCount, "InputEventsCount");
    Member<_cLabelInt>(&AudioSoundsCount, "AudioSoundsCount");
    Member<_cLabelInt>(&AudioSourcesCount, "AudioSourcesCount");
}

bool cDebug::Load(cXml& node, void* object, cErrorPager* pager, void* extra) {
    cDebug* debug = static_cast<cDebug*>(object);
    // A null object goes straight to the base load, since there are no counters to keep.
    if (!debug) return cClass::Load(node, object, pager, extra);
    // The counters are copied before the base load writes the members from XML, and then put back.
    // With 3 disk files open, OpenFilesCount is still 3 after loading.
    const int counts[] = {debug->OpenFilesCount, debug->InputEventsCount, debug->AudioSoundsCount,
                          debug->AudioSourcesCount};
    bool loaded = cClass::Load(node, object, pager, extra);
    debug->OpenFilesCount = counts[0];
    debug->InputEventsCount = counts[1];
    debug->AudioSoundsCount = counts[2];
    debug->AudioSourcesCount = counts[3];
    return loaded;
}

cDebug* cDebug::GetInstance() {
    // A function-local static: the first call allocates the instance and every later call returns
    // the same pointer. Since C++11 this initialisation runs once, even under threads.
    static cDebug* instance = new cDebug();
    return instance;
}

}  // namespace orvex
