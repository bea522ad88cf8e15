// cDebug: the process-wide debug object the class explorer lists as
// "DEBUG": buttons that reload the renderer's and the file layer's caches,
// two display-scaling texts, and counters of live engine resources that the
// engine keeps up to date and nothing saves.
#pragma once

#include "classengine/cClass.h"

namespace orvex {

/*
================================================================================
cDebug_Reload

No data: six buttons, each reloading one cache at once.
================================================================================
*/
class cDebug_Reload : public cClass {
    ORVEX_CLASS(cDebug_Reload)

    void ReloadShaders();
    void ReloadTextures();
    void ReloadModels();
    void ReloadAnims();
    void ReloadCameras();
    void ReloadSounds();  // nothing in this build
};

/*
================================================================================
cDebug_DPI

Read-only texts; nothing in this build writes them.
================================================================================
*/
class cDebug_DPI : public cClass {
    ORVEX_CLASS(cDebug_DPI)

    cStr WindowsInkDPI;
    cStr ScaleFactorInSystemSettings;
};

/*
================================================================================
cDebug

The counters are labels: constructed as 0 and never written to XML. They
count live resources, so loading a file keeps them as they are (a label's
own load would zero them, and the next close would drive them negative).
================================================================================
*/
class cDebug : public cClass {
    ORVEX_CLASS(cDebug)
    bool Load(cXml& node, void* object, cErrorPager* pager, void* extra) override;

    cDebug_Reload Reload;
    cDebug_DPI DPI;
    // Disk files open now (cFileDisk raises it on open, lowers it on close).
    int OpenFilesCount;
    // Input events alive now (each cInputEvent raises it when made, lowers it
    // when deleted), so a leak of queued events shows in the editor.
    int InputEventsCount;
    int AudioSoundsCount;   // no audio counts in this build: stays 0
    int AudioSourcesCount;  // likewise

    // Made on the first call and never destroyed, so files closed by static
    // destructors at exit still find it.
    static cDebug* GetInstance();
};

}  // namespace orvex
