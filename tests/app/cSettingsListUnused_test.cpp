// The settings' resource reports: materials against the models, textures
// against the materials, the other kinds against the scenes. Each test makes
// its data folder's tree and reads the report back from the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/cSettings.h"
#include "assets/cCodecModel.h"
#include "assets/cMaterial_Bump.h"
#include "assets/cMaterials.h"
#include "assets/cModel.h"
#include "foundation/cLog.h"
#include "tests/support/LogDialog.h"
#include "tests/support/RequiredTools.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestDataFolder.h"

using namespace orvex;
using orvex_test::WriteTree;

namespace {

const std::string kRule(60, '-');

// One heading of a report and the entries below it.
struct Section {
    std::string Heading;
    std::vector<std::string> Entries;  // sorted: folder listings come in no fixed order
};

class ListUnused : public testing::Test {
protected:
    std::string data = orvex_test::TestDataFolder();
    orvex_test::LogDialogAnswer dialogs{"Close"};
    // Each test starts from the test data folder, a fresh cSettings and an answerer built with
    // "Close" that the tests count log dialogs through; warnings are let through by the OnShown
    // hook below.
    cSettings settings;

    void SetUp() override {
        ASSERT_TRUE(orvex_test::DisplayOpen());
        // g_Materials is a global read by the material and texture reports, so it is emptied
        // before and after each test to keep one test's libraries out of the next one's report.
        g_Materials->Clear();
        // A file that cannot be read warns; the tests ignore those warnings.
        dialogs.OnShown = [](orvex_test::LogDialogView& view) {
            if (view.Button("Ignore")) view.Press("Ignore");
        };
    }
    void TearDown() override { g_Materials->Clear(); }

    // A model file whose meshes use the given material names.
    void WriteModel(const std::string& path, std::initializer_list<const char*> materials) {
        // Each mesh carries only a material name; an empty name gives a mesh that names no
        // material.
        cModel model;
        for (const char* name : materials) {
            cModel::Mesh mesh;
            mesh.MaterialName = name;
            model.Meshes.Add(mesh);
        }
        cFile file;
        ASSERT_TRUE(cCodecModel().Encode(model, &file));
        // The string is built with an explicit length so zero bytes in the encoded model are kept.
        WriteTree(data + "/" + path, std::string(reinterpret_cast<const char*>(file.Data.Ptr()), size_t(file.Size())));
    }

    // Presses "List Unused" with Resources at kind, through the button's
    // member descriptor as the explorer does; the report it logged, without
    // the log's closing CR LF ("" when it logged none).
    std::string Run(int kind) {
        settings.Resources = kind;
        // The report is read from this offset on, so text logged by an earlier Run in the same
        // test is left out.
        int before = cLog::s_LogForDialog.Length;
        int button = 0;
        // The button is found by its element ID among the settings' members; if none matches, "no
        // button" comes back, which fails any expected report.
        while (button < settings.GetAmountOfElements() &&
               std::string(settings.GetElementID(button)) != "&cSettings::ListUnused")
            button++;
        if (button == settings.GetAmountOfElements()) return "no button";
        settings.GetElementClass(button)->Call(&settings);
        // The log buffer is read as a NUL-terminated string from the offset taken before the call.
        std::string logged(cLog::s_LogForDialog.Ptr() + before);
        size_t rule = logged.find(kRule);
        // No rule means no report was logged; the out-of-range kinds rely on this "" result.
        if (rule == std::string::npos) return "";
        // Warnings logged while files are read come before the rule and are cut off here.
        logged.erase(0, rule);
        if (logged.size() >= 2 && logged.compare(logged.size() - 2, 2, "\r\n") == 0) logged.resize(logged.size() - 2);
        return logged;
    }

    // The report's sections (after the rule); a blank line ends a section.
    static std::vector<Section> Sections(const std::string& report) {
        std::vector<Section> sections;
        size_t at = 0;
        bool newSection = true;
        while (at != std::string::npos) {
            // Lines split on CR LF; the last line has none, so substr takes the rest and at
            // becomes npos, ending the loop.
            size_t end = report.find("\r\n", at);
            std::string line = report.substr(at, end == std::string::npos ? end : end - at);
            at = end == std::string::npos ? end : end + 2;
            // A rule or a blank line closes a section. For example, "Reserved textures (1):",
            // "Textures/White_d.dds", "", "Unused textures (1):" gives two sections, each heading
            // with one entry.
            if (line == kRule || line.empty()) {
                newSection = true;
                continue;
            }
            // The first line after a break is the heading, count included.
            if (newSection)
                sections.push_back({line, {}});
            else
                sections.back().Entries.push_back(line);
            newSection = false;
        }
        for (Section& s : sections) std::sort(s.Entries.begin(), s.Entries.end());
        return sections;
    }
};

// The expected entries are taken by value and sorted, so a test may list them in any order.
void ExpectSection(const Section& seen, const std::string& heading, std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(seen.Heading, heading);
    EXPECT_EQ(seen.Entries, entries) << heading;
}

}  // namespace

/*
================================================================================
Kinds and empty folders
================================================================================
*/

TEST_F(ListUnused, EmptyFoldersGiveCountsOfZeroAndEveryReportShowsTheLog) {
    struct Case {
        int Kind;
        std::string Text;
    } cases[] = {
        {0, kRule + "\r\nReserved materials (0):\r\n\r\nUnused materials (0):"},
        {1, kRule + "\r\nReserved textures (0):\r\n\r\nUnused textures (0):"},
        {2, kRule + "\r\nUnused Models (0):"},
        {3, kRule + "\r\nUnused Anims (0):"},
        {4, kRule + "\r\nUnused Cameras (0):"},
        {5, kRule + "\r\nUnused BSP (0):"},
        {6, kRule + "\r\nUnused Sounds (0):"},
    };
    // Every report logs once and opens exactly one dialog in Log mode.
    for (const Case& c : cases) {
        int shown = dialogs.Count();
        EXPECT_EQ(Run(c.Kind), c.Text) << c.Kind;
        ASSERT_EQ(dialogs.Count(), shown + 1) << c.Kind;
        EXPECT_EQ(dialogs.Last().Mode, cLog::Mode::Log);
        // The dialog shows the whole log, the report at its end.
        EXPECT_NE(dialogs.Last().Text.find(c.Text), std::string::npos) << c.Kind;
    }
}

TEST_F(ListUnused, KindsOutsideTheListDoNothing) {
    // A model is written so that a stray materials pass would have something to report.
    WriteModel("Models/a.cModel", {"G_M"});
    for (int kind : {-1, 7, 100}) {
        int before = cLog::s_LogForDialog.Length;
        EXPECT_EQ(Run(kind), "") << kind;
        EXPECT_EQ(cLog::s_LogForDialog.Length, before) << kind;
    }
    EXPECT_EQ(dialogs.Count(), 0);
}

/*
================================================================================
Materials
================================================================================
*/

TEST_F(ListUnused, MaterialsUsedByAModelUnderAnySeparatorOrCaseAreLeftOut) {
    // Models name materials as Group_Material: Grp_Mat in a.cModel and grp\KEPT in b.cModel (other
    // case and separator) mark Mat and Kept used. Grp_Other appears only in c.obj, which is not
    // read, so Other stays unused.
    g_Materials->AddMaterial("Grp", "Mat");
    g_Materials->AddMaterial("Grp", "Kept");
    g_Materials->AddMaterial("Grp", "Other");
    g_Materials->AddMaterial("Import", "Uv");
    // A bump material added with no name is listed with nothing after the slash, as "Rock/".
    g_Materials->AddMaterial(1, "Rock", new cMaterial_Bump);  // unnamed, in a second library
    g_Materials->AddMaterial(1, "Sand", new cMaterial_Bump);
    // Groups[1] of library 1 is taken to be Sand, the second group added; renaming its material to
    // Dry lets "Sand_Dry" in b.cModel mark it used. That leaves 2 unused: Grp/Other and Rock/.
    g_Materials->Libraries[1]->Groups[1]->Materials[0]->MaterialName = "Dry";
    WriteModel("Models/a.cModel", {"Grp_Mat", ""});
    WriteModel("Models/Sub/b.cModel", {"grp\\KEPT", "Sand_Dry"});
    WriteModel("Models/c.obj", {"Grp_Other"});  // not a model file of the engine's own
    WriteTree(data + "/Models/broken.cModel", "not a model");
    EXPECT_EQ(Run(0), kRule + "\r\nReserved materials (1):\r\nImport/Uv\r\n\r\nUnused materials (2):\r\nGrp/Other\r\nRock/");
    // The first dialog is the broken model's warning, the second the report.
    ASSERT_EQ(dialogs.Count(), 2);  // the broken model was passed over with a warning
    EXPECT_EQ(dialogs.Seen()[0].Mode, cLog::Mode::Warning);
    EXPECT_NE(dialogs.Seen()[0].Text.find("Can't decode model file \"Models/broken.cModel\""), std::string::npos);
}

// Import/Uv is matched without regard to case; it is listed as reserved until a model uses it, and
// then it is in neither list.
TEST_F(ListUnused, TheReservedMaterialIsNeverUnusedAndDropsOutWhenUsed) {
    g_Materials->AddMaterial("import", "UV");
    EXPECT_EQ(Run(0), kRule + "\r\nReserved materials (1):\r\nimport/UV\r\n\r\nUnused materials (0):");
    WriteModel("Models/a.cModel", {"Import_Uv"});
    EXPECT_EQ(Run(0), kRule + "\r\nReserved materials (0):\r\n\r\nUnused materials (0):");
}

/*
================================================================================
Textures
================================================================================
*/

TEST_F(ListUnused, TexturesOfTheReservedFoldersAndFilesAreReservedAndUsedOnesLeftOut) {
    cMaterial_Bump* bump = new cMaterial_Bump;
    bump->MaterialName = "Wall";
    // The colour map names textures\Wall_D.DDS, which matches Textures/wall_d.dds despite case and
    // separator. The normal map names a file that does not exist and appears in no list.
    bump->ColorMap.File = "textures\\Wall_D.DDS";
    bump->NormalMap.File = "Textures/Missing_n.dds";
    g_Materials->AddMaterial(0, "Town", bump);
    g_Materials->AddMaterial("Town", "Plain");  // lists no files
    // Of these 10 files: 5 reserved (Uv only directly, not Uv/sub; White_d;
    // WindowsStandard/ToolBar.bmp only; Particles; Water but not Waterfall), 1 used (wall_d.dds)
    // and 4 unused.
    for (const char* path : {"Textures/Uv/a.dds", "Textures/Uv/sub/b.dds", "Textures/White_d.dds", "Textures/wall_d.dds",
                             "Textures/WindowsStandard/ToolBar.bmp", "Textures/WindowsStandard/Other.bmp",
                             "Textures/Particles/fire.dds", "Textures/Water/sea.png", "Textures/Waterfall/x.png",
                             "Textures/Rock.tga"})
        WriteTree(data + "/" + path, "x");
    std::vector<Section> sections = Sections(Run(1));
    ASSERT_EQ(sections.size(), 2u);
    ExpectSection(sections[0], "Reserved textures (5):",
                  {"Textures/Uv/a.dds", "Textures/White_d.dds", "Textures/WindowsStandard/ToolBar.bmp",
                   "Textures/Particles/fire.dds", "Textures/Water/sea.png"});
    ExpectSection(sections[1], "Unused textures (4):",
                  {"Textures/Uv/sub/b.dds", "Textures/WindowsStandard/Other.bmp", "Textures/Waterfall/x.png",
                   "Textures/Rock.tga"});
}

// With no materials, White_d.dds is still reserved and every other texture is unused.
TEST_F(ListUnused, AnEmptyRegistryLeavesEveryTextureButTheReservedUnused) {
    WriteTree(data + "/Textures/White_d.dds", "x");
    WriteTree(data + "/Textures/a.dds", "x");
    EXPECT_EQ(Run(1), kRule + "\r\nReserved textures (1):\r\nTextures/White_d.dds\r\n\r\nUnused textures (1):\r\nTextures/a.dds");
}

/*
================================================================================
Files named by the scenes
================================================================================
*/

TEST_F(ListUnused, SceneLinesTakeTheFirstFileTheyNameBetweenTags) {
    // Seven model files; Tree.cAnim is of another kind and never appears in the Models report.
    for (const char* path : {"Models/Tree.cModel", "Models/Rock.cModel", "Models/Sub/Bush.cModel", "Models/Far.cModel",
                             "Models/Near.cModel", "Models/Twin.cModel", "Models/Left.cModel",
                             "Models/Tree.cAnim"})
        WriteTree(data + "/" + path, "x");
    WriteTree(data + "/Xmls/Scene/One.Xml",
              "<Scene>\r\n"
              "  <M>MODELS\\Tree.CMODEL</M>\r\n"                                 // another case, '\'
              "<A>Models/Rock.cModel</A><B>Models/Far.cModel</B>\n"             // two: the first only
              "Models/Near.cModel</A>\n"                                        // no '>' before
              "<A>Models/Left.cModel\r\n</A>\n"                                 // the '<' on the next line
              "</Scene>");
    // Bush is taken despite the tag's attribute, and Twin from the file's second line; Tree and
    // Rock come from One.Xml. That leaves 3 unused: Far (second on its line), Near (no '>' before
    // it) and Left (its '<' on the next line).
    WriteTree(data + "/Xmls/Scene/Sub/Two.xml", "<a x=\"1\">Models/Sub/Bush.cModel</a>\n<a>Models/Twin.cModel</a>");
    WriteTree(data + "/Xmls/Other/Three.Xml", "<a>Models/Far.cModel</a>");  // not below the scenes
    WriteTree(data + "/Xmls/Scene/Four.txt", "<a>Models/Near.cModel</a>");  // not a scene file
    std::vector<Section> sections = Sections(Run(2));
    ASSERT_EQ(sections.size(), 1u);
    ExpectSection(sections[0], "Unused Models (3):", {"Models/Far.cModel", "Models/Near.cModel", "Models/Left.cModel"});
}

// Two files differ only in case. One naming line marks one of them used, leaving 1 unused; a
// second line in another scene marks the other, leaving 0.
TEST_F(ListUnused, EachNamingLineTakesOneOfEqualPaths) {
    WriteTree(data + "/Models/a.cModel", "x");
    WriteTree(data + "/Models/A.CMODEL", "x");
    WriteTree(data + "/Xmls/Scene/s.Xml", "<m>models/a.cmodel</m>");
    std::vector<Section> sections = Sections(Run(2));
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].Heading, "Unused Models (1):");
    WriteTree(data + "/Xmls/Scene/t.Xml", "<m>models/a.cmodel</m>");
    EXPECT_EQ(Run(2), kRule + "\r\nUnused Models (0):");
}

TEST_F(ListUnused, AnimsCamerasAndBspAreFoundBelowModelsAndSoundsBelowSounds) {
    // No scene exists, so every file found is unused. Each kind is searched only below Models
    // (Sounds for sounds), so Anims/Run, Cameras/Top, BSP/Other and Models/Bang.wav are not
    // listed. The extensions match in any case, as with .cbsp and .WAV.
    for (const char* path : {"Models/Walk.cAnim", "Anims/Run.cAnim", "Models/Sub/Eye.cCamera", "Cameras/Top.cCamera",
                             "Models/Level.cbsp", "BSP/Other.cBSP", "Sounds/Step%s%n.WAV", "Models/Bang.wav",
                             "Models/Walk.cModel"})
        WriteTree(data + "/" + path, "x");
    struct Case {
        int Kind;
        const char* Heading;
        std::vector<std::string> Entries;
    } cases[] = {
        {3, "Unused Anims (1):", {"Models/Walk.cAnim"}},
        {4, "Unused Cameras (1):", {"Models/Sub/Eye.cCamera"}},
        {5, "Unused BSP (1):", {"Models/Level.cbsp"}},
        {6, "Unused Sounds (1):", {"Sounds/Step%s%n.WAV"}},  // a name is text, never a format
    };
    for (const Case& c : cases) {
        std::vector<Section> sections = Sections(Run(c.Kind));
        ASSERT_EQ(sections.size(), 1u) << c.Kind;
        ExpectSection(sections[0], c.Heading, c.Entries);
    }
}

TEST_F(ListUnused, AnUnreadableSceneWarnsAndTakesNothing) {
    WriteTree(data + "/Models/Tree.cModel", "x");
    orvex_test::MakeFolders(data + "/Xmls/Scene");
    // A dangling link is listed as a scene but cannot be read.
    ASSERT_EQ(symlink("Gone.Xml", (data + "/Xmls/Scene/Dangling.Xml").c_str()), 0);
    EXPECT_EQ(Run(2), kRule + "\r\nUnused Models (1):\r\nModels/Tree.cModel");
    // At least the warning for the scene and the report's dialog.
    ASSERT_GE(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Seen()[0].Mode, cLog::Mode::Warning);
}

/*
================================================================================
Long reports
================================================================================
*/

TEST_F(ListUnused, ALongReportReachesTheLogWhole) {
    // About 60,000 characters: past the format buffer and the log's own.
    std::string expected = kRule + "\r\nUnused Models (1500):";
    std::vector<std::string> entries;
    for (int i = 0; i < 1500; i++) {
        // Numbers 10000 to 11499 keep every path at 43 characters (7 + 24 + 5 + 7), so entries[0]
        // gives the length of each.
        std::string path = "Models/" + std::string(24, 'm') + std::to_string(10000 + i) + ".cModel";
        WriteTree(data + "/" + path, "x");
        entries.push_back(path);
    }
    std::string report = Run(2);
    // Each entry adds CR LF plus 43 characters: 1500 × 45 = 67,500 characters after the heading.
    EXPECT_EQ(report.size(), expected.size() + 1500 * (2 + entries[0].size()));
    std::vector<Section> sections = Sections(report);
    ASSERT_EQ(sections.size(), 1u);
    ExpectSection(sections[0], "Unused Models (1500):", entries);
}
