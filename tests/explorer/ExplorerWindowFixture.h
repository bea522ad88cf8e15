// The fixture of the explorer window tests: the form fixture's clock, input
// frames and recording renderer, an 800 x 600 viewport, the built-in themes
// with fonts of their own, and the service started with its settings file.
#pragma once

#include "explorer/cClassExplorer.h"
#include "tests/explorer/ExplorerService.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/ThemeFonts.h"
#include "tests/widgets/FormFixture.h"
#include "widgets/cTheme.h"

namespace orvex_test {

class ExplorerWindowFixture : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        Viewport() = orvex::cRect(0, 0, 800, 600);
        for (const char* font : {"Tahoma 8", "Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"})
            WriteThemeFont(font, 13);
        orvex::cTheme::Init();
        MakeFolders(TestDataFolder() + "/Xmls");
        WriteText(TestDataFolder() + "/Xmls/Settings.Xml", "<cSettings><Title>Lamps</Title></cSettings>");
        StartExplorerService();
    }

    static orvex::cClassExplorer::Stub* Explorer() {
        return orvex::cClassExplorer::GetStub(orvex::cClassExplorer::s_ClassExplorerID);
    }
};

}  // namespace orvex_test
