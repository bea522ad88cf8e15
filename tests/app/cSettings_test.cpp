// The settings object: defaults and enumerations, the shipped file, the two
// members saved as "Platform", the object list, the hot keys and the
// frame-rate display.
#include "app/cSettings.h"

#include <gtest/gtest.h>


#include "app/cMainGlobals.h"
#include "classengine/cEnums.h"
#include "explorer/cClassExplorer.h"
#include "foundation/cPause.h"
#include "platform/cInput.h"
#include "tests/explorer/ExplorerService.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"
#include "tests/support/OwnProcess.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cEdit.h"
#include "widgets/cFpsDisplay.h"
#include "widgets/cTheme.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

// Loads an XML text of settings into a fresh object, over the given start values.
void LoadInto(cSettings* settings, const char* body) {
    cStr text = cStr::Format("<cSettings>%s</cSettings>", body);
    ASSERT_TRUE(settings->ReadFromString(text));
}

// The explorer service starts and reads the settings from their file.
void InitExplorer() {
    std::string folder = orvex_test::TestDataFolder() + "/Xmls";
    orvex_test::MakeFolders(folder);
    orvex_test::WriteText(folder + "/Settings.Xml", "<cSettings/>");
    orvex_test::StartExplorerService();
}

}  // namespace

TEST(cSettings, ConstructedWithTheDefaultsAndFilledEnumerations) {
    cSettings s;
    EXPECT_TRUE(s.Multithreading);
    for (bool flag : {s.ShowGrid, s.Wireframe, s.ShowFps, s.FullScreen, s.VSync, s.GammaCorrection,
                      s.ShowClassExplorerOnStartup, s.ControlViewerWithGamepad, s.SlowDown, s.TreatEraserAsPen,
                      s.LowQuality, s.HomeButtonOnTheRight, s.HomeButtonOnTheLeft, s.IncludeNormalMaps})
        EXPECT_FALSE(flag);
    EXPECT_EQ(s.TimeScale[0], 1.0f);
    EXPECT_EQ(s.TimeScale[1], 0.0f);
    EXPECT_EQ(s.TimeScale[2], 2.0f);
    EXPECT_EQ(s.ClearColor.Color.r, 0.63f);
    EXPECT_EQ(s.ClearColor.Color.b, 0.63f);
    EXPECT_EQ(s.ClearColor.Color.a, 1.0f);
    EXPECT_EQ(s.ClearColor.Multiplier[0], 1.0f);
    EXPECT_EQ(s.ClearColor.Multiplier[2], 2.0f);
    EXPECT_STREQ(s.ClearColor.GetClassName(), "cSettings_ClearColor");
    EXPECT_EQ(s.FpsWidgetID, -1);

    // Values count from 0 in the order given, though the names sort otherwise.
    struct Item {
        const char* Enum;
        const char* Name;
        int Value;
    };
    const Item items[] = {{"cSettings_ShadersPlatform", "Xbox 360", 1}, {"cSettings_Resources", "Materials", 0},
                          {"cSettings_Resources", "Sounds", 6},         {"cSettings_Language", "Chinese", 8},
                          {"cSettings_Language", "English", 0},         {"cSettings_Platform", "Tizen", 1},
                          {"cSettings_TabletLibrary", "Default", 0}};
    for (const Item& item : items)
        EXPECT_EQ(cEnums::Get(item.Enum)->Items.IndexOf(item.Name), item.Value) << item.Enum << " " << item.Name;
    // A second object rebuilds them rather than adding twice.
    cSettings again;
    EXPECT_EQ(cEnums::Get("cSettings_Language")->Items.List.Count(), 9);
}

// The committed file is what the tool writes with the engine's own writer,
// and it reads back with the four switches on.
TEST(cSettings, ShippedFileIsTheWritersOutputAndReadsBack) {
    const std::string made = std::string(ORVEX_TEST_BINARY_DIR) + "/Settings.made.Xml";
    orvex_test::ToolResult run = orvex_test::RunTool({ORVEX_MAKE_SETTINGS, made});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string committed = orvex_test::ReadText(std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Xmls/Settings.Xml");
    EXPECT_EQ(orvex_test::ReadText(made), committed);

    cSettings s;
    ASSERT_TRUE(s.ReadFromString(cStr(committed.c_str())));
    EXPECT_STREQ(s.ObjectsList.Ptr(), "STROKE, 3DCONNEXION");
    EXPECT_TRUE(s.ShowClassExplorerOnStartup);
    EXPECT_TRUE(s.ShowFps);
    EXPECT_TRUE(s.ShowGrid);
    EXPECT_FALSE(s.Wireframe);
    EXPECT_TRUE(s.Multithreading);
}

// Both platform members are saved under "Platform". An element naming a
// build platform is routed to BuildPlatform, so a saved "Tizen" no longer
// resets the shader platform and survives the round trip.
TEST(cSettings, PlatformElementsReachTheMemberOfTheirItem) {
    struct Case {
        const char* Body;
        int Shaders;
        int Build;
    };
    const Case cases[] = {
        {"<Platform>Xbox 360</Platform>", 1, 0},
        {"<Platform>Tizen</Platform>", 0, 1},
        {"<Platform>Xbox 360</Platform><Platform>Tizen</Platform>", 1, 1},
        {"<Platform>Xbox 360</Platform><Platform>PC</Platform>", 0, 0},
        {"<Platform>Amiga</Platform>", 0, 0},  // no item: 0, as for any enumeration
    };
    for (const Case& c : cases) {
        cSettings s;
        LoadInto(&s, c.Body);
        EXPECT_EQ(s.ShadersPlatform, c.Shaders) << c.Body;
        EXPECT_EQ(s.BuildPlatform, c.Build) << c.Body;
    }

    cSettings saved;
    saved.ShadersPlatform = 1;
    saved.BuildPlatform = 1;
    cStr text;
    ASSERT_TRUE(saved.WriteToString(&text));
    cSettings loaded;
    ASSERT_TRUE(loaded.ReadFromString(text));
    EXPECT_EQ(loaded.ShadersPlatform, 1);
    EXPECT_EQ(loaded.BuildPlatform, 1);
}

TEST(cSettings, OrientationAndLabelsAreNeverStored) {
    cSettings s;
    s.HomeButtonOnTheRight = s.HomeButtonOnTheLeft = s.LowQuality = true;
    s.CurrentTabletLibrary = 0;
    cStr text;
    ASSERT_TRUE(s.WriteToString(&text));
    EXPECT_EQ(strstr(text.Ptr(), "HomeButton"), nullptr) << text.Ptr();
    EXPECT_EQ(strstr(text.Ptr(), "LowQuality"), nullptr) << text.Ptr();

    cSettings loaded;
    LoadInto(&loaded, "<HomeButtonOnTheRight>1</HomeButtonOnTheRight><LowQuality>1</LowQuality>");
    EXPECT_FALSE(loaded.HomeButtonOnTheRight);
    EXPECT_FALSE(loaded.LowQuality);
}

// The list is split once a process: later edits are not seen.
TEST(cSettings, CheckObjectMatchesNamesOfTheListIgnoringCase) {
    ORVEX_IN_OWN_PROCESS();
    cSettings::GetInstance()->ObjectsList = "a, B;c\td";
    EXPECT_TRUE(cSettings::CheckObject("b"));
    EXPECT_TRUE(cSettings::CheckObject("D"));
    EXPECT_FALSE(cSettings::CheckObject("e"));
    EXPECT_FALSE(cSettings::CheckObject(""));
    EXPECT_FALSE(cSettings::CheckObject(nullptr));
    cSettings::GetInstance()->ObjectsList = "e";
    EXPECT_FALSE(cSettings::CheckObject("e"));
    EXPECT_TRUE(cSettings::CheckObject("a"));
}

TEST(cSettings, EmptyObjectListMatchesNothing) {
    ORVEX_IN_OWN_PROCESS();
    cSettings::GetInstance()->ObjectsList = "";
    EXPECT_FALSE(cSettings::CheckObject("a"));
    EXPECT_FALSE(cSettings::CheckObject(""));
}

TEST(cSettings, GoToSceneStoresThePathToLoad) {
    cSettings::GoToScene("Scenes/Menu.Xml");
    EXPECT_STREQ(cMain_LoadSceneXmlFilePn.Ptr(), "Scenes/Menu.Xml");
    cSettings::GoToScene(nullptr);
    EXPECT_STREQ(cMain_LoadSceneXmlFilePn.Ptr(), "");
    cSettings::GetInstance()->MenuSceneXmlFile = "Scenes/Start.Xml";
    cSettings::GetInstance()->ReturnToMenuScene();
    EXPECT_STREQ(cMain_LoadSceneXmlFilePn.Ptr(), "Scenes/Start.Xml");
}

/* ==== hot keys: through the input queue and the widget registry ==== */

namespace {

class SettingsKeys : public testing::Test {
protected:
    orvex_test::RecordingRenderer render;  // the themes load fonts and textures
    cSettings* settings = nullptr;
    int settingsID = -1;

    void SetUp() override {
        for (const char* font : {"Tahoma 8", "Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"})
            orvex_test::WriteThemeFont(font, 13);
        cTheme::Init();
        InitExplorer();  // the settings widget in layer 4
        settings = cSettings::GetInstance();
        settingsID = cWidgets::GetWidgetID(settings);
        cPause::SetUserPause(false);
    }
    void TearDown() override { cPause::SetUserPause(false); }

    // Presses key through the queue, with the character it types when one
    // is given; true when a widget consumed the press.
    bool Press(int key, int typed = -1) {
        struct Behind : cWidget {
            bool* Reached;
            explicit Behind(bool* reached) : Reached(reached) {}
            bool OnButtonDown(int) override { return *Reached = true; }
        };
        bool reached = false;
        int behind = cWidgets::AddWidget(new Behind(&reached), 0);
        cInput::AddEvent(cInputEvent::NewKey(key, true), false);
        if (typed != -1) cInput::AddEvent(cInputEvent::NewChar(key, typed), false);
        cWidgets::HandleInputEvents();
        cWidgets::FreeWidget(behind, true);
        return !reached;
    }
};

}  // namespace

TEST_F(SettingsKeys, DeveloperKeysAreInertAndPassWhileOff) {
    ASSERT_NE(settingsID, -1);
    settings->ShowClassExplorerOnStartup = false;
    for (int key : {5, 8, 17, 18, 67}) {
        EXPECT_FALSE(Press(key)) << key;
        EXPECT_FALSE(settings->Wireframe) << key;
        EXPECT_FALSE(cPause::GetUserPause()) << key;
        EXPECT_EQ(cMain_GetUnpauseInFrames(), -1) << key;
    }
    // F10 still takes a screenshot (the recording back end hands back none).
    render->Clear();
    EXPECT_FALSE(Press(10));
    EXPECT_EQ(render->Count("ScreenShot"), 1);
}

TEST_F(SettingsKeys, DeveloperKeysActWhileOn) {
    settings->ShowClassExplorerOnStartup = true;
    EXPECT_TRUE(Press(5));  // F5: taken, nothing else
    EXPECT_FALSE(Press(17));
    EXPECT_TRUE(settings->Wireframe);
    EXPECT_FALSE(Press(18));
    EXPECT_FALSE(settings->Wireframe);
    EXPECT_FALSE(Press(67));
    EXPECT_TRUE(cPause::GetUserPause());
    EXPECT_FALSE(Press(67));
    EXPECT_FALSE(cPause::GetUserPause());
    EXPECT_FALSE(Press(cInputCode::LeftButton));  // no test takes the click
    render->Clear();
    EXPECT_FALSE(Press(10));
    EXPECT_EQ(render->Count("ScreenShot"), 1);
    // F8 unloads the data and pauses until the countdown ends.
    EXPECT_FALSE(Press(8));
    EXPECT_TRUE(cPause::GetUserPause());
    EXPECT_EQ(cMain_GetUnpauseInFrames(), 2);
}

TEST_F(SettingsKeys, ExplorerKeysToggleAndMinimize) {
    settings->ShowClassExplorerOnStartup = false;
    EXPECT_TRUE(Press(1));  // F1 opens
    cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID);
    ASSERT_NE(window, nullptr);
    // "M" minimizes and still reaches the widgets behind.
    EXPECT_FALSE(Press(64));
    EXPECT_EQ(window->GetFormState(), cForm::States::Minimized);
    EXPECT_TRUE(cClassExplorer::GetVisible());
    EXPECT_TRUE(Press(cInputCode::Start));  // restores a minimized window
    EXPECT_EQ(window->GetFormState(), cForm::States::Normal);
    EXPECT_TRUE(Press(1));  // closes a shown one
    EXPECT_EQ(cClassExplorer::s_ClassExplorerID, -1);
    EXPECT_TRUE(Press(11));  // F11
    EXPECT_TRUE(settings->FullScreen);
    EXPECT_TRUE(Press(11));
    EXPECT_FALSE(settings->FullScreen);
    orvex_test::LogDialogAnswer answer("Close");
    EXPECT_TRUE(Press(51));  // "~"
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Mode, cLog::Mode::Log);
}

// The character hot keys belong to an edit only while it takes text: there
// they are typed and act on nothing; once the edit is left (Enter or Esc) they
// act again, though the edit keeps the form's focus. 4 (wire frames) is typed
// while the scene is filled and 5 (filled) while it is wire frame, so each
// one's acting would show on its own.
TEST_F(SettingsKeys, CharacterKeysAreTypedWhileEditingAndActOnceTheEditIsLeft) {
    settings->ShowClassExplorerOnStartup = true;
    struct Key {
        int Code;
        char Typed;
    };
    const Key keys[] = {{51, '~'}, {64, 'm'}, {67, 'p'}, {17, '4'}};
    for (int leave : {cInputCode::Enter, cInputCode::Esc}) {
        SCOPED_TRACE(leave);
        cClassExplorer::ShowClassExplorer();
        cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID);
        ASSERT_NE(window, nullptr);
        cStr title;
        cEdit* edit = new cEdit(window, &title, "Title", 0, 0, 0, true, true);
        window->AddChild(edit);
        {
            orvex_test::LogDialogAnswer noDialog(orvex_test::FailOnDialog{});
            edit->OnTabStop();  // what a click into the field or the tab key does
            ASSERT_TRUE(edit->IsEditing());
            for (const Key& key : keys) EXPECT_TRUE(Press(key.Code, key.Typed)) << key.Code;
            EXPECT_STREQ(edit->Text.Ptr(), "~mp4");
            EXPECT_FALSE(settings->Wireframe) << "4 acted while typed";
            EXPECT_FALSE(cPause::GetUserPause());
            EXPECT_EQ(window->GetFormState(), cForm::States::Normal);
            EXPECT_TRUE(Press(leave));
            ASSERT_FALSE(edit->IsEditing());
            ASSERT_EQ(static_cast<cForm*>(window)->Focus, edit);
        }
        orvex_test::LogDialogAnswer answer("Close");
        EXPECT_TRUE(Press(51));
        EXPECT_EQ(answer.Count(), 1);
        EXPECT_FALSE(Press(64));
        EXPECT_EQ(window->GetFormState(), cForm::States::Minimized);
        EXPECT_FALSE(Press(64));
        EXPECT_EQ(window->GetFormState(), cForm::States::Normal);
        EXPECT_FALSE(Press(67));
        EXPECT_TRUE(cPause::GetUserPause());
        EXPECT_FALSE(Press(67));
        EXPECT_FALSE(Press(17));
        ASSERT_TRUE(settings->Wireframe);

        // 5 typed into the edit again while the scene is wire frame.
        edit->OnTabStop();
        ASSERT_TRUE(edit->IsEditing());
        EXPECT_TRUE(Press(18, '5'));
        EXPECT_STREQ(edit->Text.Ptr(), "5");
        EXPECT_TRUE(settings->Wireframe) << "5 acted while typed";
        EXPECT_TRUE(Press(leave));
        ASSERT_FALSE(edit->IsEditing());
        EXPECT_FALSE(Press(18));
        EXPECT_FALSE(settings->Wireframe);
        EXPECT_EQ(answer.Count(), 1);
        cClassExplorer::CloseClassExplorer();
    }
}

/* ==== the frame-rate display and the singleton's end ==== */

TEST(cSettingsWidget, FrameRateDisplayFollowsShowFps) {
    cSettings* s = cSettings::GetInstance();
    s->ShowFps = true;
    for (int frame = 0; frame < 100; frame++) s->OnRender();
    int first = s->FpsWidgetID;
    ASSERT_NE(first, -1);
    EXPECT_NE(dynamic_cast<cFpsDisplay*>(cWidgets::GetWidget(first)), nullptr);
    int displays = 0;
    cList<cWidget*>* layer = cWidgets::GetLayer(4);
    for (int i = 0; i < layer->Count(); i++) displays += dynamic_cast<cFpsDisplay*>((*layer)[i]) != nullptr;
    EXPECT_EQ(displays, 1);

    s->ShowFps = false;
    s->OnRender();
    EXPECT_EQ(s->FpsWidgetID, -1);
    EXPECT_EQ(cWidgets::GetWidget(first), nullptr);
    s->ShowFps = true;
    s->OnRender();
    EXPECT_NE(s->FpsWidgetID, -1);
    EXPECT_NE(dynamic_cast<cFpsDisplay*>(cWidgets::GetWidget(s->FpsWidgetID)), nullptr);
    s->ShowFps = false;
    s->OnRender();
}

// The registry owns the settings widget: once it is freed, the accessor
// hands out a new object instead of the freed one.
TEST(cSettingsWidget, FreeingLayerFourLeavesNoDanglingSingleton) {
    InitExplorer();
    cSettings* s = cSettings::GetInstance();
    s->ShowFps = true;
    s->OnRender();
    cWidgets::FreeLayer(4);
    cSettings* again = cSettings::GetInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->ShowFps);
    EXPECT_TRUE(again->Multithreading);
}
