// The program's application callbacks: what it does at each moment the
// platform layer and the file layer give it. So far: the data folder with
// its log, and a frame that clears the window.
#include "foundation/cColor.h"
#include "foundation/cLog.h"
#include "foundation/cRect.h"
#include "io/cIO.h"
#include "platform/cMain.h"
#include "render/cRender.h"
#include "widgets/cSplash.h"

namespace orvex {

// Before anything else is set up; the splash closes at the first frame.
void cMain_OnPreInit() {
    cSplash::ShowArgs args;
    args.Version = "0.0.0";
    cSplash::Show(args);
}

void cMain_OnInitPath(cStr* folder) {
    cStr log = *folder;
    log.AppendPath("Log.txt");
    cLog::EnableAutoSaveToFile(log.Ptr());
    *folder = "Data.Penmark";
    cIO::SearchZipSources(folder->Ptr());
}

void cMain_OnRender(const cRect&) {
    cRender::BeginFrame();
    cRender::Clear(true, true, cColor(0.63f, 0.63f, 0.63f, 1.0f), 1.0f);
    cRender::EndFrame();
}

bool cMain_OnClose() { return true; }

}  // namespace orvex
