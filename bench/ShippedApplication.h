// The application as the program starts it, minus the window: for the
// benchmarks of whole frames. It draws into a GLX pbuffer of the tests'
// support and reads the shipped data folder (include from one source of a
// benchmark program only: it defines the program's path callback).
#pragma once

#include <string>

#include "app/cApplication.h"
#include "app/cSettings.h"
#include "explorer/cClassExplorer.h"
#include "foundation/cMutex.h"
#include "render/cRender.h"
#include "tests/support/GLContext.h"

namespace orvex {

// The program lives in <repository>/build/bench: the shipped data folder.
void cMain_OnInitPath(cStr* folder) {
    std::string data = std::string(folder->Ptr()) + "/../../Data.Penmark";
    *folder = data.c_str();
}

}  // namespace orvex

// Once per process: a width x height pbuffer made current, the renderer on
// it (from create, when given), the explorer service, the settings as
// configure leaves them (the explorer stays closed) and the application.
// False without a GL context.
inline bool StartShippedApplication(int width, int height, orvex::cRender::BackEndFactory create,
                                    void (*configure)(orvex::cSettings*)) {
    static orvex_test::GLContext* gl = nullptr;
    if (gl) return gl->IsCurrent();
    orvex::cMutex::GetInstance();
    gl = new orvex_test::GLContext(width, height);
    if (create) orvex::cRender::SetBackEndFactory(create);
    if (!gl->IsCurrent() || !orvex::cRender::Init(0)) return false;
    orvex::cClassExplorer::Init();
    orvex::cSettings* settings = orvex::cSettings::GetInstance();
    settings->ShowClassExplorerOnStartup = false;
    configure(settings);
    orvex::cApplication::Init();
    return true;
}
