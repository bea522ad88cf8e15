// Data building: the confirmation, the copied kinds at their places, the old
// build replaced (a linked one unlinked, its folder left alone), normal maps
// and the texture pass per platform.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/cSettings.h"
#include "tests/app/PrivateDataFolder.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/LogDialog.h"
#include "tests/support/MessageBoxAnswer.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Files every build copies, and files no build copies (wrong folder or kind).
const std::vector<std::string> Copied = {
    "Models/a.cModel", "Models/sub/b.CMODEL", "Models/c.cAnim", "Models/d.cCamera", "Models/e.cBsp",
    "Shaders/deep/x.glsl", "Xmls/y.Xml", "Fonts/f.cFont", "Fonts/f.png", "Sounds/s.wav",
};
const std::vector<std::string> NotCopied = {"Models/readme.txt", "Xmls/m.cModel", "Sounds/s.ogg", "top.Xml"};

bool IsLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The data tree: every file holds its own name, so a copy in the wrong place shows.
void MakeSourceTree(const std::string& data) {
    for (const std::string& name : Copied) WriteTree(data + "/" + name, "bytes of " + name);
    for (const std::string& name : NotCopied) WriteTree(data + "/" + name, "bytes of " + name);
    MakeFolders(data + "/Textures/normals");
    for (const char* name : {"Textures/a.dds", "Textures/normals/a_N.DDS", "Textures/b.bmp"}) {
        std::string path = data + "/" + name;
        ASSERT_EQ(RunTool({"convert", "-size", "8x8", "xc:red", path}).Status, 0) << path;
    }
}

class BuildData : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(orvex_test::DisplayOpen());
        if (RunsAlone()) MakeSourceTree(m_Folder.Data);  // else the body hands the test over
    }
    std::string Target(const char* platform) const { return m_Folder.Data + "." + platform; }

    PrivateDataFolder m_Folder;
    cSettings m_Settings;
};

}  // namespace

TEST_F(BuildData, NoLeavesTheTargetAlone) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    std::string target = Target("iOS");
    WriteTree(target + "/old.txt", "old build");
    MessageBoxAnswer answer(GTK_RESPONSE_NO);
    m_Settings.BuildData();
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Caption, "Confirm Build Data For iOS");
    EXPECT_EQ(answer.Last().Text, "Are you sure you want to build data from folder \"" + m_Folder.Data +
                                      "\" for iOS platform within folder \"" + target + "\"?");
    EXPECT_EQ(ReadText(target + "/old.txt"), "old build");
    EXPECT_FALSE(Exists(target + "/Models"));
}

// iOS has no container writer: one warning for the whole pass (not one per
// texture), naming how many textures it leaves out, and no texture written.
TEST_F(BuildData, YesReplacesTheOldBuildWithTheCopiedKinds) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    struct Case {
        int Platform;
        const char* Name;
        bool IncludeNormalMaps;
        const char* Warning;  // null: none
    };
    const Case cases[] = {
        {0, "iOS", false, "Can't encode images as \"cPvr\": 2 textures left out of the build"},
        {0, "iOS", true, "Can't encode images as \"cPvr\": 3 textures left out of the build"},
        {1, "Tizen", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + (c.IncludeNormalMaps ? " with normal maps" : ""));
        std::string target = Target(c.Name);
        WriteTree(target + "/old.txt", "old build");
        WriteTree(target + "/Models/a.cModel", "older bytes");
        m_Settings.BuildPlatform = c.Platform;
        m_Settings.IncludeNormalMaps = c.IncludeNormalMaps;
        MessageBoxAnswer answer(GTK_RESPONSE_YES);
        LogDialogAnswer warnings;
        m_Settings.BuildData();
        ASSERT_EQ(answer.Count(), 1);
        EXPECT_EQ(answer.Last().Caption, std::string("Confirm Build Data For ") + c.Name);

        ASSERT_EQ(warnings.Count(), c.Warning ? 1 : 0);
        if (c.Warning) {
            EXPECT_NE(warnings.Last().Text.find(c.Warning), std::string::npos) << warnings.Last().Text;
        }
        EXPECT_FALSE(Exists(target + "/old.txt"));
        for (const std::string& name : Copied) EXPECT_EQ(ReadText(target + "/" + name), "bytes of " + name);
        for (const std::string& name : NotCopied) EXPECT_FALSE(Exists(target + "/" + name)) << name;
        EXPECT_FALSE(Exists(target + "/Textures"));
        EXPECT_EQ(ReadText(m_Folder.Data + "/Models/a.cModel"), "bytes of Models/a.cModel");
    }
}

// An old build that is a link to another folder: the link goes, the folder
// it points to keeps its files, and the new build is a real folder.
TEST_F(BuildData, ALinkedTargetIsUnlinkedNotEmptied) {
    ORVEX_NEED_PRIVATE_DATA_FOLDER(m_Folder);
    std::string elsewhere = m_Folder.Parent + "/Elsewhere", target = Target("iOS");
    WriteTree(elsewhere + "/keep.txt", "kept");
    WriteTree(elsewhere + "/Models/keep.cModel", "kept too");
    ASSERT_EQ(symlink(elsewhere.c_str(), target.c_str()), 0);
    MessageBoxAnswer answer(GTK_RESPONSE_YES);
    LogDialogAnswer warnings;
    m_Settings.BuildData();
    EXPECT_EQ(ReadText(elsewhere + "/keep.txt"), "kept");
    EXPECT_EQ(ReadText(elsewhere + "/Models/keep.cModel"), "kept too");
    EXPECT_FALSE(Exists(elsewhere + "/Models/a.cModel"));
    EXPECT_FALSE(IsLink(target));
    EXPECT_EQ(ReadText(target + "/Models/a.cModel"), "bytes of Models/a.cModel");
}

// A data folder handed over with trailing '/' and a name holding format
// directives.
TEST(BuildDataFolderName, TrailingSeparatorsAndPercentSignsAreNoPartOfTheTarget) {
    ASSERT_TRUE(orvex_test::DisplayOpen());
    PrivateDataFolder folder("D%s%nata//");
    ORVEX_NEED_PRIVATE_DATA_FOLDER(folder);
    std::string data = folder.Parent + "/D%s%nata";
    WriteTree(data + "/Xmls/y.Xml", "xml");
    cSettings settings;
    MessageBoxAnswer answer(GTK_RESPONSE_YES);
    settings.BuildData();
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().Text, "Are you sure you want to build data from folder \"" + data +
                                      "\" for iOS platform within folder \"" + data + ".iOS\"?");
    EXPECT_EQ(ReadText(data + ".iOS/Xmls/y.Xml"), "xml");
}
