/*
 * Drives the application. PreInit shows the splash and loads the settings' menu scene, and
 * InitPath points the log and the window-state file at the given folder. Init creates the free
 * viewer, makes it the renderer's viewer and only then starts the tests, which look it up. Render
 * runs once per frame: it sizes the viewer, acquires time, audio and input, and clears. It then
 * draws widget layers 0 to 4 in order, changing render state between them, and may sleep
 * afterwards.
 */
#include "app/cApplication.h"

#include <ctime>
#include <cerrno>

#include "app/Tests.h"
#include "app/cMainGlobals.h"
#include "app/cSettings.h"
#include "explorer/cClassExplorer.h"
#include "foundation/cLog.h"
#include "foundation/cMath.h"
#include "foundation/cTimer.h"
#include "io/cIO.h"
#include "platform/cAudio.h"
#include "platform/cInput.h"
#include "platform/cMain.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"
#include "widgets/cSplash.h"
#include "widgets/cTheme.h"
#include "widgets/cWidgets.h"

namespace orvex {

void cApplication::PreInit() {
    cSplash::ShowArgs args;
    args.Version = "0.0.0";
    cSplash::Show(args);
    cClassExplorer::Init();
    cSettings* settings = cSettings::GetInstance();
    cSettings::GoToScene(settings->MenuSceneXmlFile.Ptr());
    if (!settings->Title.IsEmpty()) cMain_SetTitle(settings->Title.Ptr());
}

void cApplication::InitPath(cStr* folder) {
    cStr log = *folder;
    log.AppendPath("Log.txt");
    cLog::EnableAutoSaveToFile(log.Ptr());
    cMain_WindowStateFile = *folder;
    cMain_WindowStateFile.AppendPath("WindowState.bin");
    *folder = "Data.Penmark";
    cIO::SearchZipSources(folder->Ptr());
}

void cApplication::Init() {
    cMath::Randomize(static_cast<unsigned>(cTimer::AcquireClockSeconds()));
    cFreeViewer::CtorArgs args;
    // The base's SetDefaults is named explicitly because the derived one hides it; calling it
    // first lets the free viewer's own defaults come last.
    args.cViewer::CtorArgs::SetDefaults();
    args.SetDefaults();
    cFreeViewer* viewer = new cFreeViewer(args);
    cMain_ViewerID = cWidgets::AddWidget(viewer, 2);
    viewer->Infinite = true;
    viewer->cViewer::Update(false);
    viewer->Home();
    cRender::SetViewer(viewer);
    // After SetViewer, because the tests reach the viewer through cRender::GetViewer.
    Tests_OnInit();
    cTheme::Init();
}

namespace {

// 100 ms, resumed with the time left when a signal interrupts it.
void SleepSlowDown() {
    timespec left = {0, 100000000};
    // nanosleep writes the time left back into left, so an interrupted sleep resumes with only the
    // remainder; any other error ends the wait.
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}

cColor ClearColorOf(const cSettings& settings) {
    const cColor& c = settings.ClearColor.Color;
    float m = settings.ClearColor.Multiplier[0];
    // Alpha is kept: a multiplier of 0.5 turns (1, 0.8, 0.6, 1) into (0.5, 0.4, 0.3, 1).
    return cColor(c.r * m, c.g * m, c.b * m, c.a);
}

}  // namespace

void cApplication::Render(const cRect& client) {
    // Static, so the state IDs are fetched on the first frame only.
    static const int DepthStateID = cRender::GetDepthStateID(true, true, cDepthFunc::LessEqual);
    static const int BlendStateID =
        cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    cSettings* settings = cSettings::GetInstance();

    if (cViewer* viewer = cRender::GetViewer()) {
        // The viewport follows the client rectangle before the viewer updates, so a resize takes
        // effect this frame.
        viewer->Viewport = client;
        viewer->cViewer::Update(false);
    }
    cMain_StepUnpause();
    cTimer::Acquire();
    cAudio::Update();
    cRender::BeginFrame();
    cRender::SetViewer(cRender::GetViewer());
    cInput::Acquire();
    // Input events are handled before anything is drawn, so widgets render with this frame's
    // input.
    cWidgets::HandleInputEvents();

    cRender::Clear(true, true, ClearColorOf(*settings), 1.0f);
    cRender::SetDepthState(DepthStateID);
    cRender::SetBlendState(BlendStateID);
    cRender::SetCullMode(cCullMode::None);
    if (settings->ShowGrid) {
        cRender::GridArgs grid;
        grid.SetDefaults();
        cRender::DrawGrid(grid);
    }
    cRender::SetWireframe(settings->Wireframe);
    // Only layer 0, which holds the tests, is drawn with the wireframe setting and with the
    // scene's depth.
    cWidgets::Render(0);
    cRender::SetWireframe(false);
    cRender::Clear(false, true, cColor::Black, 1.0f);  // layer 1 draws over the scene
    cWidgets::Render(1);
    cRender::SetDepthState(-1);
    cWidgets::Render(2);
    cWidgets::Render(3);
    cWidgets::Render(4);
    Tests_OnRender();
    cRender::EndFrame();
    if (settings->SlowDown) SleepSlowDown();
}

}  // namespace orvex
