// cSettings as a widget of layer 4: the application's hot keys and the
// per-frame work (explorer on start-up, the frame-rate display, time scale).
#include "app/Tests.h"
#include "app/cMainGlobals.h"
#include "app/cSettings.h"
#include "explorer/cClassExplorer.h"
#include "foundation/cLog.h"
#include "foundation/cPause.h"
#include "foundation/cTimer.h"
#include "io/cIO.h"
#include "platform/cInput.h"
#include "widgets/cFpsDisplay.h"
#include "widgets/cWidgets.h"

namespace orvex {

namespace {

// Key codes of the hot keys (the input layer's key-name table).
enum HotKey {
    KeyF1 = 1,
    KeyF5 = 5,
    KeyF8 = 8,
    KeyF10 = 10,
    KeyF11 = 11,
    Key4 = 17,
    Key5 = 18,
    KeyTilde = 51,
    KeyM = 64,
    KeyP = 67,
};

bool OnDeveloperKey(cSettings* settings, int key) {
    switch (key) {
    case KeyF5:
        return true;
    case KeyF8:
        cPause::SetSystemPause(true);
        cMain_UnloadData();
        cPause::SetSystemPause(false);
        return false;
    case KeyF10:
        cIO::MakeAndSaveScreenShot();
        return false;
    case Key4:
        settings->Wireframe = true;
        return false;
    case Key5:
        settings->Wireframe = false;
        return false;
    case KeyP:
        cPause::SetUserPause(!cPause::GetUserPause());
        return false;
    case cInputCode::LeftButton:
        return Tests_OnClick();
    default:
        return false;
    }
}

}  // namespace

// A key typed into an edit never gets here: the edit holds the capture while
// it takes text, and the registry offers it every key first. Once the edit is
// left the keys act again, though it may keep the form's focus.
bool cSettings::OnButtonDown(int key) {
    if (key == KeyTilde) {
        cLog::ShowDialog(cLog::Mode::Log);
        return true;
    }
    if (key == KeyF11 || (key == cInputCode::Enter && cInput::IsDown(cInputCode::Alt))) {
        FullScreen = !FullScreen;
        return true;
    }
    if (key == cInputCode::Start || key == KeyF1) {
        cClassExplorer::ToggleClassExplorer();
        return true;
    }
    if (key == KeyM) cClassExplorer::ToggleMinimize();
    // Read from the singleton each time: the explorer may have edited it.
    cSettings* settings = GetInstance();
    if (settings->ShowClassExplorerOnStartup) return OnDeveloperKey(settings, key);
    if (key == KeyF10) cIO::MakeAndSaveScreenShot();
    return false;
}

void cSettings::OnRender() {
    static bool Startup = false;
    if (!Startup) {
        if (ShowClassExplorerOnStartup) cClassExplorer::ToggleClassExplorer();
        Startup = true;
    }
    if (ShowFps && FpsWidgetID == -1) {
        FpsWidgetID = cWidgets::AddWidget(new cFpsDisplay(0, 10.0f, -10.0f), 4);
    } else if (!ShowFps && FpsWidgetID != -1) {
        cWidgets::FreeWidget(FpsWidgetID, true);
        FpsWidgetID = -1;
    }
    cTimer::SetTimeScale(TimeScale[0]);
}

}  // namespace orvex
