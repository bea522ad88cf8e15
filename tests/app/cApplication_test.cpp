// The application's steps: the frame sequence seen through the recording
// back end, the pause countdown after a data unload, the data path, and
// the start-up of the viewer and themes.
#include "app/cApplication.h"

#include <gtest/gtest.h>

#include "app/cMainGlobals.h"
#include "app/cSettings.h"
#include "foundation/cLog.h"
#include "foundation/cPause.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"
#include "platform/cMain.h"
#include "tests/explorer/ExplorerService.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"
#include "tests/support/OwnProcess.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/ThemeFonts.h"
#include "widgets/cTheme.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Writes "Layer<n>" among the back end's calls when its layer is drawn.
struct LayerMark : cWidget {
    int Layer;
    explicit LayerMark(int layer) : Layer(layer) {}
    void OnRender() override { RecordingRender::Current->Calls.push_back("Layer" + std::to_string(Layer)); }
};

class ApplicationFrame : public testing::Test {
protected:
    cSettings* settings = cSettings::GetInstance();
    const cRect client = cRect(0, 0, 320, 240);

    void SetUp() override {
        for (int layer = 0; layer <= 4; layer++) cWidgets::AddWidget(new LayerMark(layer), layer);
        cPause::SetUserPause(false);
    }
    void TearDown() override {
        cWidgets::FreeAll();
        cPause::SetUserPause(false);
    }

    // One frame's calls that tell the sequence (frame, clears, states,
    // wireframe, the layers; a run of draws as one "Draw"), on a back end
    // fresh from Init. The renderer passes on only state changes.
    std::vector<std::string> Frame() {
        RecordingRenderer render;
        cViewer viewer;  // the grid is drawn through the current viewer
        cRender::SetViewer(&viewer);
        render->Clear();
        cApplication::Render(client);
        std::vector<std::string> seen;
        for (const std::string& call : render->Calls) {
            if (call.compare(0, 4, "Draw") == 0) {
                if (seen.empty() || seen.back() != "Draw") seen.push_back("Draw");
                continue;
            }
            for (const char* kept : {"BeginFrame", "EndFrame", "Clear", "SetDepthState", "SetBlendState",
                                     "SetCullMode", "SetWireframe", "Layer"})
                if (call.compare(0, strlen(kept), kept) == 0) seen.push_back(call);
        }
        EXPECT_EQ(viewer.Viewport.Right, client.Right);
        cRender::SetViewer(nullptr);
        return seen;
    }
};

}  // namespace

TEST_F(ApplicationFrame, RunsItsStepsInOrderWithTheMultipliedClearColour) {
    settings->ClearColor.Color = cColor(0.63f, 0.63f, 0.63f, 1.0f);
    settings->ClearColor.Multiplier[0] = 2;
    const std::vector<std::string> plain = {"BeginFrame()", "Clear(1, 1, 1.26 1.26 1.26 1, 1)", "SetDepthState(0)",
                                            "SetBlendState(0)", "Layer0", "Clear(0, 1, 0 0 0 1, 1)", "Layer1",
                                            "SetDepthState(-1)", "Layer2", "Layer3", "Layer4", "EndFrame()"};
    EXPECT_EQ(Frame(), plain);

    // The grid goes under layer 0, and only layer 0 is drawn as wireframe.
    settings->ShowGrid = true;
    settings->Wireframe = true;
    std::vector<std::string> withGrid = plain;
    withGrid.insert(withGrid.begin() + 4, {"Draw", "SetWireframe(1)"});
    withGrid.insert(withGrid.begin() + 7, "SetWireframe(0)");
    EXPECT_EQ(Frame(), withGrid);
    settings->ShowGrid = settings->Wireframe = false;
}

// After an unload with the user pause off, the pause holds for the next two
// frames and is lifted in the third; one already on stays on.
TEST_F(ApplicationFrame, DataUnloadPausesForTwoFrames) {
    Frame();
    EXPECT_EQ(cMain_GetUnpauseInFrames(), -1);
    {
        RecordingRenderer render;
        cMain_UnloadData();
        EXPECT_EQ(render->Count("UnloadTextures"), 1);
    }
    EXPECT_TRUE(cPause::GetUserPause());
    std::vector<bool> paused;
    for (int frame = 0; frame < 4; frame++) {
        Frame();
        paused.push_back(cPause::GetUserPause());
    }
    EXPECT_EQ(paused, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(cMain_GetUnpauseInFrames(), -1);

    cPause::SetUserPause(true);
    {
        RecordingRenderer render;
        cMain_UnloadData();
    }
    for (int frame = 0; frame < 4; frame++) Frame();
    EXPECT_TRUE(cPause::GetUserPause());
}

// The settings are read before the title and the menu scene are taken from them.
TEST(cApplication, PreInitTakesTitleAndMenuSceneFromTheStoredSettings) {
    RunTool({"cp", "-r", std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Splash", TestDataFolder() + "/"});
    MakeFolders(TestDataFolder() + "/Xmls");
    WriteText(TestDataFolder() + "/Xmls/Settings.Xml",
              "<cSettings><MenuSceneXmlFile>Scenes/Menu.Xml</MenuSceneXmlFile><Title>Lamps</Title></cSettings>");
    orvex_test::StartExplorerService();  // reads the settings as a new process's first use does
    cMain_Title = "kept";
    cApplication::PreInit();
    EXPECT_STREQ(cMain_LoadSceneXmlFilePn.Ptr(), "Scenes/Menu.Xml");
    EXPECT_EQ(std::string(cMain_Title.Ptr()).rfind("Lamps", 0), 0u) << cMain_Title.Ptr();
    EXPECT_GT(cMain_Title.Length, 5) << "with the build suffix";
    EXPECT_EQ(cWidgets::GetWidgetLayer(cSettings::GetInstance()), 4);
}

TEST(cApplication, PreInitKeepsTheTitleWhenTheSettingsHaveNone) {
    RunTool({"cp", "-r", std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Splash", TestDataFolder() + "/"});
    MakeFolders(TestDataFolder() + "/Xmls");
    WriteText(TestDataFolder() + "/Xmls/Settings.Xml", "<cSettings/>");
    orvex_test::StartExplorerService();  // reads the settings as a new process's first use does
    cMain_Title = "kept";
    cApplication::PreInit();
    EXPECT_STREQ(cMain_Title.Ptr(), "kept");
}

// A settings file that is a named pipe is refused as a missing one is, with
// the warning and a line naming it, instead of waiting for a writer before
// any window: start-up goes on with the defaults.
TEST(cApplication, PreInitStartsFromTheDefaultsWhenTheSettingsFileIsAPipe) {
    ORVEX_IN_OWN_PROCESS();  // the explorer service reads the settings once per process
    RunTool({"cp", "-r", std::string(ORVEX_REPO_DIR) + "/Data.Penmark/Splash", TestDataFolder() + "/"});
    MakeFolders(TestDataFolder() + "/Xmls");
    SpecialFile pipe(SpecialFile::Pipe, TestDataFolder() + "/Xmls/Settings.Xml");
    ASSERT_TRUE(pipe.Made());
    const int mark = cLog::s_LogForDialog.Length;
    {
        LogDialogAnswer answer("Ignore");
        cApplication::PreInit();
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_NE(answer.Last().Text.find("Can't load file \"Xmls/Settings.Xml\"\r\n"), std::string::npos);
    }
    EXPECT_FALSE(pipe.ReaderWaited());
    const std::string logged = cLog::s_LogForDialog.Ptr() + mark;
    EXPECT_NE(logged.find("Refused file \"" + pipe.Path() + "\": it is not a regular file\r\n"), std::string::npos)
        << logged;
    cStr read, defaults;
    ASSERT_TRUE(cSettings::GetInstance()->WriteToString(&read));
    ASSERT_TRUE(cSettings().WriteToString(&defaults));
    EXPECT_STREQ(read.Ptr(), defaults.Ptr());
}

TEST(cApplication, InitPathAlwaysNamesTheDataFolder) {
    for (std::string folder : {TestDataFolder(), TestDataFolder() + "/"}) {
        cStr argument = folder.c_str();
        cApplication::InitPath(&argument);
        EXPECT_STREQ(argument.Ptr(), "Data.Penmark");
        EXPECT_EQ(std::string(cMain_WindowStateFile.Ptr()), TestDataFolder() + "/WindowState.bin");
    }
}

TEST(cApplication, InitMakesTheMainViewerAndTheThemes) {
    RecordingRenderer render;
    for (const char* font : {"Tahoma 8", "Tahoma B8", "Calibri 11", "Calibri 16", "Calibri B24"})
        WriteThemeFont(font, 13);
    cApplication::Init();
    cWidget* widget = cWidgets::GetWidget(cMain_ViewerID);
    auto* viewer = dynamic_cast<cFreeViewer*>(widget);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(cMain_ViewerID >> 16, 2);
    EXPECT_TRUE(viewer->Infinite);
    EXPECT_EQ(cRender::GetViewer(), viewer);
    EXPECT_NE(cTheme::WindowsStandard, nullptr);
    EXPECT_NE(cTheme::Fragile, nullptr);
    cRender::SetViewer(nullptr);
    cWidgets::FreeAll();
}
