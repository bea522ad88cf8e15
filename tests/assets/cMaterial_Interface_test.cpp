// The interface material: what it saves and shows, when it loads its map,
// and its import button, which keeps alpha and builds no mip maps.
#include "assets/cMaterial_Interface.h"

#include "tests/assets/ImportTestUtil.h"
#include "tests/assets/MaterialTestUtil.h"

using namespace orvex;
using namespace orvex_test;

TEST(cMaterial_Interface, SavesShowsAndLoadsItsMap) {
    cMaterial_Interface hud;
    // Tags are saved in this order: the name, the map, then the specular flag. The member table
    // also holds an empty entry after the name and two buttons, ReCreate and the import, that are
    // never saved.
    EXPECT_EQ(SavedTags(hud), (std::vector<std::string>{"MaterialName", "InterfaceMap", "Specular"}));
    EXPECT_EQ(MemberTable(hud), (std::vector<std::string>{"MaterialName", "", "&cMaterial_Interface::ReCreate",
                                                          "InterfaceMap (simple)",
                                                          "&cMaterial_Interface::ImportInterfaceMap", "Specular"}));
    // The interface material answers type 4. UseSpecular reads the Specular field and nothing
    // else.
    EXPECT_EQ(hud.GetType(), 4);
    EXPECT_FALSE(hud.UseSpecular());
    hud.Specular = true;
    EXPECT_TRUE(hud.UseSpecular());

    // The recording renderer gives out texture IDs in load order, so 0 is the first map loaded and
    // 1 the second.
    RecordingRenderer render;
    // With no map file set, Create loads nothing and the ID stays -1.
    hud.Create();
    EXPECT_EQ(hud.GetInterfaceMapID(), -1);
    hud.InterfaceMap.File = "Ui/hud.dds";
    hud.Create();
    EXPECT_EQ(hud.GetInterfaceMapID(), 0);
    hud.InterfaceMap.File = "Ui/other.dds";
    hud.Create();  // loaded: kept
    EXPECT_EQ(hud.GetInterfaceMapID(), 0);
    // ReCreate reloads even when a map is already loaded, so the new file gets the next ID.
    hud.ReCreate();
    EXPECT_EQ(hud.GetInterfaceMapID(), 1);
    hud.InterfaceMap.File = "";
    hud.ReCreate();  // no file: the old map stays
    EXPECT_EQ(hud.GetInterfaceMapID(), 1);
    cList<cStr> files;
    hud.ListTextureFiles(&files);
    EXPECT_EQ(files.Count(), 1);
}

TEST_F(MaterialImport, InterfaceImportKeepsAlphaWithoutMipMaps) {
    MakeFolders(data + "/Ui");
    const std::string source = MakeImage("Sources/hud.png", {"-size", "32x16", "xc:#20408060"}, "PNG32:");
    cMaterial_Interface hud;
    // The old map's folder is where the save dialog proposes the new file.
    hud.InterfaceMap.File = "Ui/old.dds";
    ChooserAnswer answer;
    // The chooser answers in order: first the source image, then the name to save as.
    answer.Replies = {Pick(source), SaveAs("hud.dds")};
    ASSERT_TRUE(Press(hud, "&cMaterial_Interface::ImportInterfaceMap"));
    EXPECT_STREQ(hud.InterfaceMap.File.Ptr(), "Ui/hud.dds");
    EXPECT_EQ(answer.Seen()[1].Folder, data + "/Ui");  // proposed beside the old map
    DdsSeen seen = SeeDds(data + "/Ui/hud.dds");
    // DXT5 keeps the alpha channel. A MipMaps count of 1 means only the base level was written.
    EXPECT_EQ(seen.Compression, "DXT5");
    EXPECT_EQ(seen.MipMaps, 1);
    // The import also loads the new map, so the ID matches the renderer's ID for the saved path.
    EXPECT_EQ(hud.InterfaceMapID, Recorded().GetTextureID("Ui/hud.dds"));
}
