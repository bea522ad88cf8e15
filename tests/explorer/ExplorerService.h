// The explorer service keeps its object list, history, stored placements
// and the settings widget for the whole process. Tests of one process each
// start the service from what a new process has once it started: no
// windows, "SETTINGS" (read anew from "Xmls/Settings.Xml" of the data
// folder, which must be there) in front of "DEBUG", nothing to undo, no
// history, no placements.
#pragma once

#include "app/cSettings.h"
#include "explorer/cClassExplorer.h"
#include "explorer/cDebug.h"
#include "widgets/cWidgets.h"

namespace orvex_test {

// The settings object anew, as a new process makes it on first use; it
// reads nothing yet.
inline void FreshSettings() {
    orvex::cSettings* old = orvex::cSettings::GetInstance();
    if (orvex::cWidgets::GetWidgetID(old) >= 0)
        orvex::cWidgets::FreeWidget(old, true);
    else
        delete old;
}

// The service with its windows closed and nothing listed, no history and no
// placements: as before its first use.
inline void ForgetExplorerObjects() {
    using orvex::cClassExplorer;
    cClassExplorer::CloseClassExplorer();
    if (cClassExplorer::s_MainMenuID != -1) cClassExplorer::ToggleMainMenu();
    cClassExplorer::s_Objects.Clear();
    cClassExplorer::s_MainMenuObjIndex = -1;
    cClassExplorer::s_SessionHistory_ObjIndex.Clear();
    cClassExplorer::s_SessionHistoryIndex = -1;
    cClassExplorer::s_ClassExplorerNormalStateAlignTl = cClassExplorer::s_ClassExplorerNormalStateAlignBr = -1;
    cClassExplorer::s_ClassExplorerNormalStateRelPosTl = cClassExplorer::s_ClassExplorerNormalStateRelPosBr =
        orvex::cVec2(0, 0);
    cClassExplorer::s_ClassExplorerMinStateAlign = -1;
    cClassExplorer::s_ClassExplorerMinStateRelPos = orvex::cVec2(0, 0);
    cClassExplorer::s_ClassExplorerIsMaximized = false;
    cClassExplorer::s_ClassExplorerToolBarScrollPos = 0;
    cClassExplorer::s_MainMenuNormalStateAlignTl = cClassExplorer::s_MainMenuNormalStateAlignBr = -1;
    cClassExplorer::s_MainMenuNormalStateRelPosTl = cClassExplorer::s_MainMenuNormalStateRelPosBr = orvex::cVec2(0, 0);
    cClassExplorer::s_MainMenuMinStateAlign = -1;
    cClassExplorer::s_MainMenuMinStateRelPos = orvex::cVec2(0, 0);
    cClassExplorer::s_MainMenuIsMaximized = false;
}

inline void StartExplorerService() {
    using orvex::cClassExplorer;
    cClassExplorer::Init();
    ForgetExplorerObjects();
    // A new settings object, registered as the service registers it.
    FreshSettings();
    cClassExplorer::AddObject("DEBUG", orvex::cDebug::GetInstance(), nullptr);
    cClassExplorer::AddObject("SETTINGS", orvex::cSettings::GetInstance(), "Xmls/Settings.Xml");
    orvex::cWidgets::AddWidget(orvex::cSettings::GetInstance(), 4);
}

}  // namespace orvex_test
