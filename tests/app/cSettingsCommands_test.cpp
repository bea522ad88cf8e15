// The settings' small commands: the restart and precompile confirmations,
// the particle import, the screenshot and the font button that does nothing.
#include <gtest/gtest.h>
#include <dirent.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cSettings.h"
#include "foundation/cLog.h"
#include "tests/assets/ImportTestUtil.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/MessageBoxAnswer.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;

namespace {

// A run of this program started by the restart test only notes that it ran:
// the restart gives it no arguments, so it would otherwise run every test.
const char* const kRestartMarker = "ORVEX_RESTART_MARKER";
const bool kRestartedRunNoted = [] {
    const char* marker = getenv(kRestartMarker);
    if (!marker) return false;
    if (FILE* file = fopen(marker, "a")) {
        fputs("restarted\n", file);
        fclose(file);
    }
    _exit(0);
}();

}  // namespace

TEST(cSettingsCommands, RestartAsksFirstAndOnNoCarriesOn) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    cSettings settings;
    orvex_test::MessageBoxAnswer answer(GTK_RESPONSE_NO);
    settings.RestartThisApplication();
    ASSERT_EQ(answer.Seen().size(), 1u);
    EXPECT_EQ(answer.Seen()[0].Caption, "cIO::RestartThisApplication()");
    EXPECT_EQ(answer.Seen()[0].Text, "Restart This Application?");
}

TEST(cSettingsCommands, RestartOnYesRunsTheProgramAgain) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    // The body runs again in the fresh process, whose data folder is another:
    // the marker's path comes down from this process in the environment.
    setenv("ORVEX_RESTART_TEST_FILE", (orvex_test::TestDataFolder() + "/restarts.txt").c_str(), 0);
    const std::string marker = getenv("ORVEX_RESTART_TEST_FILE");
    ORVEX_IN_FRESH_PROCESS({
        ORVEX_CHILD_CHECK(orvex_test::WriteText(marker, "started\n"));
        setenv(kRestartMarker, marker.c_str(), 1);
        orvex_test::MessageBoxAnswer answer(GTK_RESPONSE_YES);
        cSettings settings;
        settings.RestartThisApplication();
        std::exit(3);  // not reached once the new run has started
    });
    EXPECT_EQ(orvex_test::ReadText(marker), "started\nrestarted\n");
}

TEST(cSettingsCommands, PrecompileNamesThePlatformAndRunsOnlyOnYes) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    const std::string cache = orvex_test::TestDataFolder() + "/Shaders/PC";
    struct Case {
        int Platform;
        int Response;
        const char* Named;
        bool Cached;  // platform 0 keeps its compiled shaders in Shaders/PC
        bool Warned;  // the others have no precompiler here and say so
    } cases[] = {
        {1, GTK_RESPONSE_NO, "\"Xbox 360\"", false, false},
        {0, GTK_RESPONSE_NO, "\"PC\"", false, false},
        {7, GTK_RESPONSE_NO, "\"\"", false, false},
        {1, GTK_RESPONSE_YES, "\"Xbox 360\"", false, true},
        {0, GTK_RESPONSE_YES, "\"PC\"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Platform);
        cSettings settings;
        settings.ShadersPlatform = c.Platform;
        orvex_test::LogDialogAnswer warnings("Ignore");
        orvex_test::MessageBoxAnswer answer(c.Response);
        settings.PrecompileShaders();
        ASSERT_EQ(answer.Seen().size(), 1u);
        EXPECT_EQ(answer.Seen()[0].Caption, "Confirm Precompile Shaders");
        EXPECT_EQ(answer.Seen()[0].Text,
                  std::string("Are you sure you want to precompile shaders for ") + c.Named + " platform ?");
        EXPECT_EQ(orvex_test::Exists(cache), c.Cached);
        ASSERT_EQ(warnings.Count(), c.Warned ? 1 : 0);
        if (c.Warned) {
            EXPECT_NE(warnings.Last().Text.find("not available for platform 1"), std::string::npos);
        }
    }
}

TEST(cSettingsCommands, GenFontDoesNothingHoweverOften) {
    cSettings settings;
    const int logged = cLog::s_LogForDialog.Length;
    for (int i = 0; i < 5; i++) settings.GenFont();
    EXPECT_EQ(cLog::s_LogForDialog.Length, logged);
    DIR* folder = opendir(orvex_test::TestDataFolder().c_str());
    ASSERT_NE(folder, nullptr);
    int entries = 0;
    while (dirent* entry = readdir(folder)) entries += entry->d_name[0] != '.';
    closedir(folder);
    EXPECT_EQ(entries, 0);  // nothing made in the data folder
}

class SettingsImport : public orvex_test::MaterialImport {};

TEST_F(SettingsImport, ParticleImportSavesAmongTheParticles) {
    orvex_test::MakeFolders(data + "/Textures/Particles");
    const std::string source = MakeImage("Sources/spark.png", {"-size", "16x16", "xc:yellow"}, "PNG32:");
    orvex_test::ChooserAnswer answer;
    answer.Replies = {orvex_test::Pick(source), orvex_test::SaveAs("spark.dds")};
    cSettings settings;
    settings.ImportParticle();
    ASSERT_EQ(answer.Count(), 2);
    EXPECT_EQ(answer.Seen()[1].Folder, data + "/Textures/Particles");
    EXPECT_EQ(SeeDds(data + "/Textures/Particles/spark.dds").Compression, "DXT1");
}

TEST(cSettingsCommands, ScreenShotReadsTheFrameBack) {
    orvex_test::RecordingRenderer render;
    cSettings settings;
    settings.MakeAndSaveScreenShot();
    EXPECT_EQ(render->Count("ScreenShot("), 1);  // an empty read-back saves nothing and asks nothing
}
