/*
 * Shared globals and the data unload, whose pause cMain_StepUnpause lifts after a frame countdown.
 */
#include "app/cMainGlobals.h"

#include "foundation/cPause.h"
#include "io/cIO.h"
#include "render/cRender.h"

namespace orvex {

cStr cMain_WindowStateFile;
cStr cMain_LoadSceneXmlFilePn;
int cMain_ViewerID = -1;

namespace {
int s_UnpauseInFrames = -1;
}  // namespace

void cMain_UnloadData() {
    // A pause the user set already is kept: no countdown starts, so nothing here lifts it.
    if (!cPause::GetUserPause()) {
        s_UnpauseInFrames = 2;
        cPause::SetUserPause(true);
    }
    cIO::UnloadAnims();
    cIO::UnloadCameras();
    cIO::UnloadModels();
    cRender::UnloadTextures();
}

void cMain_ReloadData() {}

int cMain_GetUnpauseInFrames() { return s_UnpauseInFrames; }

// From 2 the pause lifts on the third call: 2 to 1, 1 to 0, then 0 unpauses and leaves -1 (idle).
void cMain_StepUnpause() {
    if (s_UnpauseInFrames == 0) cPause::SetUserPause(false);
    if (s_UnpauseInFrames >= 0) s_UnpauseInFrames--;
}

}  // namespace orvex
