// The explorer service: the object list and its start-up, reading objects
// from their files, reloading, and the windows' toggles and visibility.
#include "explorer/cClassExplorer.h"

#include <gtest/gtest.h>

#include "app/cSettings.h"
#include "explorer/cDebug.h"
#include "tests/explorer/ExplorerService.h"
#include "tests/explorer/ExplorerWindowFixture.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cComboBox.h"
#include "widgets/cTheme.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

class cExplorerLamp : public cClass {
    ORVEX_CLASS(cExplorerLamp)
    float Power;
    cStr Label;
};

void cExplorerLamp::RegisterMemberList() {
    Member(&Power, "Power");
    Member(&Label, "Label");
}

void WriteDataFile(const char* name, const char* text) {
    orvex_test::WriteText(orvex_test::TestDataFolder() + "/" + name, text);
}

// The service starts with the settings read from their file.
void InitExplorer() {
    orvex_test::MakeFolders(orvex_test::TestDataFolder() + "/Xmls");
    WriteDataFile("Xmls/Settings.Xml", "<cSettings><Title>Lamps</Title></cSettings>");
    orvex_test::StartExplorerService();
}

const cClassExplorer::Object& At(int index) { return cClassExplorer::s_Objects[index]; }

}  // namespace

TEST(cClassExplorer, InitListsSettingsInFrontOfDebugOnce) {
    InitExplorer();
    EXPECT_STREQ(cSettings::GetInstance()->Title.Ptr(), "Lamps");
    ASSERT_EQ(cClassExplorer::s_Objects.Count(), 2);
    EXPECT_STREQ(At(0).Name.Ptr(), "SETTINGS");
    EXPECT_EQ(At(0).Class, cSettings::GetInstance());
    EXPECT_STREQ(At(0).XmlFile.Ptr(), "Xmls/Settings.Xml");
    EXPECT_STREQ(At(0).XmlDialogPath.Ptr(), "");
    EXPECT_STREQ(At(1).Name.Ptr(), "DEBUG");
    EXPECT_EQ(At(1).Class, cDebug::GetInstance());
    EXPECT_STREQ(At(1).XmlFile.Ptr(), "");
    EXPECT_STREQ(At(1).XmlDialogPath.Ptr(), "");
    EXPECT_EQ(At(1).UndoRedoIndex, -1);
    EXPECT_EQ(cWidgets::GetWidgetLayer(cSettings::GetInstance()), 4);
    cClassExplorer::Init();
    EXPECT_EQ(cClassExplorer::s_Objects.Count(), 2);
}

// Only a path with the extension "xml" (any case) is a file, read at once.
TEST(cClassExplorer, AddObjectReadsAnXmlPathAndKeepsAFolderForTheDialogs) {
    WriteDataFile("a.xML", "<cExplorerLamp><Power>2.5</Power></cExplorerLamp>");
    InitExplorer();
    cExplorerLamp read, folder, none;
    cClassExplorer::AddObject("READ", &read, "a.xML");
    cClassExplorer::AddObject("FOLDER", &folder, "Xmls");
    cClassExplorer::AddObject(nullptr, &none, nullptr);
    EXPECT_EQ(read.Power, 2.5f);
    EXPECT_EQ(folder.Power, 0.0f);
    ASSERT_EQ(cClassExplorer::s_Objects.Count(), 5);
    EXPECT_STREQ(At(2).XmlFile.Ptr(), "a.xML");
    EXPECT_STREQ(At(1).XmlDialogPath.Ptr(), "Xmls");
    EXPECT_STREQ(At(1).XmlFile.Ptr(), "");
    EXPECT_STREQ(At(0).Name.Ptr(), "");
    EXPECT_STREQ(At(0).XmlDialogPath.Ptr(), "");
    EXPECT_STREQ(At(4).Name.Ptr(), "DEBUG");
}

TEST(cClassExplorer, MainMenuIndexFollowsItsObject) {
    InitExplorer();
    cExplorerLamp first, menu, later;
    cClassExplorer::AddObject("FIRST", &first, nullptr);
    EXPECT_EQ(cClassExplorer::s_MainMenuObjIndex, -1);
    cClassExplorer::AddMenuObject("MENU", &menu, nullptr);
    EXPECT_EQ(cClassExplorer::s_MainMenuObjIndex, 0);
    cClassExplorer::AddObject("LATER", &later, nullptr);
    cClassExplorer::AddObject("LATER", &later, nullptr);
    EXPECT_EQ(cClassExplorer::s_MainMenuObjIndex, 2);
    EXPECT_EQ(At(cClassExplorer::s_MainMenuObjIndex).Class, &menu);
}

// Reloading drops the undo steps (they point into the old contents), and a
// file that cannot be read leaves the object as it was.
TEST(cClassExplorer, ReloadObjectReadsIntoAFreshObjectFirst) {
    InitExplorer();
    cExplorerLamp lamp;
    cClassExplorer::AddObject("LAMP", &lamp, nullptr);
    cClassExplorer::UndoRedoNode step;
    step.FloatTarget = &lamp.Power;
    cClassExplorer::s_Objects[0].UndoRedo.Add(step);
    cClassExplorer::s_Objects[0].UndoRedoIndex = 0;
    cClassExplorer::s_Objects[0].ViewPos = cVec2(3, 4);

    lamp.Power = 7;
    lamp.Label = "kept";
    {
        orvex_test::LogDialogAnswer answer("Ignore");  // the class engine reports the missing file
        cClassExplorer::ReloadObject(&lamp, "Missing.Xml");
        EXPECT_EQ(answer.Count(), 1);
    }
    EXPECT_EQ(lamp.Power, 7.0f);
    EXPECT_STREQ(lamp.Label.Ptr(), "kept");
    EXPECT_EQ(At(0).UndoRedo.Count(), 0);
    EXPECT_EQ(At(0).UndoRedoIndex, -1);
    EXPECT_EQ(At(0).ViewPos.x, 0.0f);

    WriteDataFile("Lamp.xml", "<cExplorerLamp><Power>1.5</Power></cExplorerLamp>");
    cClassExplorer::ReloadObject(&lamp, "Lamp.xml");
    EXPECT_EQ(lamp.Power, 1.5f);
    EXPECT_STREQ(lamp.Label.Ptr(), "");  // reset to its constructed value
    EXPECT_STREQ(At(0).XmlFile.Ptr(), "Lamp.xml");

    // Another extension, or an object not listed: nothing at all.
    lamp.Power = 9;
    cClassExplorer::ReloadObject(&lamp, "Lamp.txt");
    cExplorerLamp stranger;
    cClassExplorer::ReloadObject(&stranger, "Lamp.xml");
    EXPECT_EQ(lamp.Power, 9.0f);
    EXPECT_EQ(stranger.Power, 0.0f);
}

TEST(cClassExplorer, VisibleWithAMinimizedExplorerButNotAMinimizedMainMenu) {
    orvex_test::RecordingRenderer render;  // the themes load fonts and textures
    for (const char* font : {"Tahoma 8", "Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"})
        orvex_test::WriteThemeFont(font, 13);
    cTheme::Init();
    InitExplorer();
    EXPECT_FALSE(cClassExplorer::GetVisible());
    EXPECT_FALSE(cClassExplorer::IsActive(cSettings::GetInstance()));
    cClassExplorer::ToggleMainMenu();
    ASSERT_NE(cClassExplorer::s_MainMenuID, -1);
    EXPECT_TRUE(cClassExplorer::GetVisible());
    cClassExplorer::GetStub(cClassExplorer::s_MainMenuID)->Minimize();
    EXPECT_FALSE(cClassExplorer::GetVisible());

    cClassExplorer::ToggleClassExplorer();
    cClassExplorer::ToggleMinimize();
    cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFormState(), cForm::States::Minimized);
    EXPECT_TRUE(cClassExplorer::GetVisible());
    cClassExplorer::ToggleClassExplorer();  // restores instead of closing
    EXPECT_EQ(window->GetFormState(), cForm::States::Normal);
    cClassExplorer::ToggleClassExplorer();
    EXPECT_EQ(cClassExplorer::s_ClassExplorerID, -1);

    // The registry may free the windows itself; their IDs go with them.
    cClassExplorer::ToggleShowMinimize();
    EXPECT_NE(cClassExplorer::s_ClassExplorerID, -1);
    cWidgets::FreeLayer(3);
    EXPECT_EQ(cClassExplorer::s_ClassExplorerID, -1);
    EXPECT_EQ(cClassExplorer::s_MainMenuID, -1);
    EXPECT_FALSE(cClassExplorer::GetVisible());
}

// Objects listed while a window is open move every index up by one: the
// window, the history and the Object combo keep naming the same objects.
class cClassExplorerOpen : public orvex_test::ExplorerWindowFixture {
protected:
    cExplorerLamp lamp;
};

TEST_F(cClassExplorerOpen, AddObjectKeepsTheShownObjectAndTheHistory) {
    cClassExplorer::ShowClassExplorer();
    cClassExplorer::Stub* window = Explorer();
    window->GoToObject(1);  // DEBUG
    cClassExplorer::AddObject("LAMP", &lamp, nullptr);
    EXPECT_EQ(window->CurObjIndex, 2);
    EXPECT_EQ(window->GetCurObject(), cDebug::GetInstance());
    ASSERT_EQ(cClassExplorer::s_SessionHistory_ObjIndex.Count(), 2);
    EXPECT_EQ(cClassExplorer::s_SessionHistory_ObjIndex[0], 1);
    EXPECT_EQ(cClassExplorer::s_SessionHistory_ObjIndex[1], 2);
    EXPECT_TRUE(cClassExplorer::IsActive(cDebug::GetInstance()));
    auto* objects = static_cast<cComboBox*>(cWidgets::GetWidget(window->ObjectComboID));
    ASSERT_EQ(objects->Items.Count(), 3);
    EXPECT_STREQ(objects->Items[0].Ptr(), "LAMP");
    EXPECT_STREQ(objects->Items[*objects->Value].Ptr(), "DEBUG");
    window->GoBack();
    EXPECT_EQ(window->GetCurObject(), cSettings::GetInstance());
}
