// The debug object: its members as the explorer sees them, counters that
// follow the engine's open files and are never stored, and the reload
// buttons.
#include "explorer/cDebug.h"

#include <gtest/gtest.h>

#include "foundation/cFileDisk.h"
#include "io/cZip.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;

namespace {

// A ZIP archive of one entry made by Python's zipfile; its absolute path.
std::string MakeZip() {
    std::string path = orvex_test::TestDataFolder() + "/one.zip";
    orvex_test::ToolResult made = orvex_test::RunTool(
        {"python3", "-c", "import sys, zipfile; zipfile.ZipFile(sys.argv[1], 'w').writestr('a.txt', 'abc')", path});
    EXPECT_EQ(made.Status, 0) << made.Err;
    return path;
}

}  // namespace

TEST(cDebug, MembersAreTheTwoPanelsAndFourCounters) {
    cDebug* debug = cDebug::GetInstance();
    EXPECT_EQ(debug, cDebug::GetInstance());
    const char* names[] = {"Reload", "DPI", "OpenFilesCount", "InputEventsCount", "AudioSoundsCount",
                           "AudioSourcesCount"};
    ASSERT_EQ(debug->GetAmountOfElements(), 6);
    for (int i = 0; i < 6; i++) EXPECT_STREQ(debug->GetElementID(i), names[i]);
    EXPECT_EQ(debug->Reload.GetParent(), debug);
    EXPECT_EQ(debug->DPI.GetParent(), debug);
    EXPECT_EQ(debug->Reload.GetAmountOfElements(), 6);
    EXPECT_STREQ(debug->Reload.GetElementID(0), "&cDebug_Reload::ReloadShaders");
    EXPECT_STREQ(debug->DPI.GetElementID(1), "ScaleFactorInSystemSettings");
    EXPECT_EQ(debug->AudioSoundsCount, 0);
    EXPECT_EQ(debug->AudioSourcesCount, 0);
}

// Each open disk file counts once, however often the same object reopens;
// an archive read through the file layer closes what it opened.
TEST(cDebug, OpenFilesCountFollowsDiskFilesAndArchives) {
    std::string zip = MakeZip();
    int& open = cDebug::GetInstance()->OpenFilesCount;
    int before = open;
    {
        cFileDisk disk;
        ASSERT_TRUE(disk.Open(zip.c_str(), cFileDisk::Mode::Read));
        EXPECT_EQ(open, before + 1);
        ASSERT_TRUE(disk.Open(zip.c_str(), cFileDisk::Mode::Read));
        EXPECT_EQ(open, before + 1);
        disk.Close();
        EXPECT_EQ(open, before);
        disk.Close();
        EXPECT_EQ(open, before);
    }
    cIO::SourceZip archive(zip.c_str(), "");
    ASSERT_TRUE(archive.Valid);
    cFile file;
    EXPECT_TRUE(archive.Load("a.txt", &file));
    EXPECT_EQ(open, before);
}

// The counters, buttons and texts write nothing; loading keeps the live counts.
TEST(cDebug, SavingStoresNoCounterAndLoadingChangesNone) {
    cDebug* debug = cDebug::GetInstance();
    debug->OpenFilesCount = 3;
    debug->InputEventsCount = 4;
    debug->DPI.WindowsInkDPI = "96";
    cStr text;
    debug->WriteToString(&text);
    for (const char* absent : {"Count", "Reload", "96"}) EXPECT_EQ(strstr(text.Ptr(), absent), nullptr) << text.Ptr();

    EXPECT_TRUE(debug->ReadFromString(cStr(
        "<cDebug><OpenFilesCount>9</OpenFilesCount><DPI><WindowsInkDPI>120</WindowsInkDPI></DPI></cDebug>")));
    EXPECT_EQ(debug->OpenFilesCount, 3);
    EXPECT_EQ(debug->InputEventsCount, 4);
    debug->OpenFilesCount = 0;
    debug->InputEventsCount = 0;
}

// The buttons reach the renderer at once through their descriptors.
TEST(cDebug, ReloadButtonsCallTheirCaches) {
    orvex_test::RecordingRenderer render;
    cDebug_Reload& reload = cDebug::GetInstance()->Reload;
    struct Case {
        const char* Member;
        const char* Call;
    };
    for (Case c : {Case{"&cDebug_Reload::ReloadShaders", "ReloadShaders"},
                   Case{"&cDebug_Reload::ReloadTextures", "ReloadTextures"}}) {
        cClass* descriptor = nullptr;
        void* address = nullptr;
        void* extra = nullptr;
        ASSERT_TRUE(reload.GetElementByName(c.Member, &descriptor, &address, &extra, &reload)) << c.Member;
        ASSERT_TRUE(descriptor->CheckIfFunction());
        render->Clear();
        descriptor->Call(&reload);
        EXPECT_EQ(render->Count(c.Call), 1) << c.Member;
    }
    // The caches without a renderer side and the sounds run without effect.
    for (const char* member : {"&cDebug_Reload::ReloadModels", "&cDebug_Reload::ReloadAnims",
                               "&cDebug_Reload::ReloadCameras", "&cDebug_Reload::ReloadSounds"}) {
        cClass* descriptor = nullptr;
        void* address = nullptr;
        void* extra = nullptr;
        ASSERT_TRUE(reload.GetElementByName(member, &descriptor, &address, &extra, &reload)) << member;
        descriptor->Call(&reload);
    }
}
