// The bump material: what it saves and shows, when it loads its maps, its
// multiplied colour, and its import buttons through the real dialogs.
#include "assets/cMaterial_Bump.h"

#include "tests/assets/ImportTestUtil.h"
#include "tests/assets/MaterialTestUtil.h"

using namespace orvex;
using namespace orvex_test;

// SavedTags gives the saved tags in order: no buttons and no map IDs. MemberTable gives the
// editor's rows: methods appear with a leading &, two maps carry "(simple)", and one row is empty.
TEST(cMaterial_Bump, SavesTheNameColourMapsAndImportOptionsOnly) {
    cMaterial_Bump bump;
    const std::vector<std::string> saved = {"MaterialName",           "ColorMultiplier",
                                            "ColorMap",               "ImportColorMapKeepAlpha",
                                            "NormalMap",              "ImportNormalMapKeepAlphaAsGloss",
                                            "ImportHeightMapSmooth",  "ImportHeightMapSaveHeightAsAlpha"};
    EXPECT_EQ(SavedTags(bump), saved);
    const std::vector<std::string> shown = {"MaterialName",
                                            "",
                                            "&cMaterial_Bump::ReCreate",
                                            "ColorMultiplier",
                                            "ColorMap (simple)",
                                            "&cMaterial_Bump::ImportColorMap",
                                            "ImportColorMapKeepAlpha",
                                            "NormalMap (simple)",
                                            "&cMaterial_Bump::ImportNormalMap",
                                            "ImportNormalMapKeepAlphaAsGloss",
                                            "&cMaterial_Bump::ImportHeightMap",
                                            "ImportHeightMapSmooth",
                                            "ImportHeightMapSaveHeightAsAlpha"};
    EXPECT_EQ(MemberTable(bump), shown);

    // An ID of -1 means no texture is loaded for that map.
    EXPECT_EQ(bump.GetType(), 1);
    EXPECT_EQ(bump.GetColorMultiplier(), cColor::White);
    EXPECT_TRUE(bump.ImportColorMapKeepAlpha);
    EXPECT_FALSE(bump.ImportNormalMapKeepAlphaAsGloss);
    EXPECT_EQ(bump.ImportHeightMapSmooth, 1.0f);
    EXPECT_FALSE(bump.ImportHeightMapSaveHeightAsAlpha);
    EXPECT_EQ(bump.GetColorMapID(), -1);
    EXPECT_EQ(bump.GetNormalMapID(), -1);

    // Only red, green and blue are scaled by Multiplier[0]: (0.5,1,0.25) times 2 gives (1,2,0.5),
    // and alpha stays 0.5.
    bump.ColorMultiplier.Color = cColor(0.5f, 1, 0.25f, 0.5f);
    bump.ColorMultiplier.Multiplier[0] = 2;
    EXPECT_EQ(bump.GetColorMultiplier(), cColor(1, 2, 0.5f, 0.5f));  // alpha not multiplied
}

// The renderer records every call made during the test. Texture IDs are given out in load order.
TEST(cMaterial_Bump, LoadsItsMapsOnceAndAgainOnRequest) {
    RecordingRenderer render;
    cMaterial_Bump bump;
    cList<cStr> files;
    files.Add(cStr("earlier"));
    // Appends one name per map, even when the name is empty, after whatever the list already held.
    bump.ListTextureFiles(&files);
    ASSERT_EQ(files.Count(), 3);  // appended, empty names too
    EXPECT_TRUE(files[1].IsEmpty() && files[2].IsEmpty());
    // With no files, Create loads nothing, sets no sampler state, and both IDs stay -1.
    bump.Create();
    EXPECT_EQ(bump.ColorMapID, -1);
    EXPECT_EQ(bump.NormalMapID, -1);
    EXPECT_EQ(render->Count("SetSamplerState"), 0);

    bump.ColorMap.File = "Textures/stone.dds";
    bump.NormalMap.File = "Textures/stone_n.dds";
    bump.Create();
    EXPECT_EQ(bump.ColorMapID, 0);
    EXPECT_EQ(bump.NormalMapID, 1);
    EXPECT_EQ(render->Textures, (std::vector<std::string>{"Textures/stone.dds", "Textures/stone_n.dds"}));
    render->Clear();
    // Create skips any map that is already loaded, so nothing reaches the renderer the second
    // time.
    bump.Create();
    EXPECT_EQ(render->Count("SetSamplerState"), 0);  // both loaded: nothing to do

    // ReCreate starts both from nothing: a map without a file is none.
    bump.ColorMap.File = "";
    // After ReCreate the colour map has no file, so it becomes none. The normal map is loaded
    // again and keeps ID 1, and only one sampler state is set.
    bump.ReCreate();
    EXPECT_EQ(bump.ColorMapID, -1);
    EXPECT_EQ(bump.NormalMapID, 1);
    EXPECT_EQ(render->Count("SetSamplerState"), 1);
}

// The replies are used in order. The colour import takes Cancel. The height import then takes Pick
// for its source and SaveAs for the output, three dialogs in all.
TEST_F(MaterialImport, BumpButtonsImportIntoTheirMapAndReload) {
    MakeFolders(data + "/Textures");
    const std::string height = MakeImage("Sources/bumps.png", {"-size", "16x16", "radial-gradient:white-black"}, "PNG24:");
    cMaterial_Bump bump;
    bump.ColorMap.File = "Textures/kept.dds";
    bump.ImportHeightMapSaveHeightAsAlpha = true;
    ChooserAnswer answer;
    answer.Replies = {Cancel(), Pick(height), SaveAs("bumps.dds")};

    ASSERT_TRUE(Press(bump, "&cMaterial_Bump::ImportColorMap"));
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_EQ(bump.ColorMapID, -1);  // cancelled: nothing reloaded
    EXPECT_STREQ(bump.ColorMap.File.Ptr(), "Textures/kept.dds");

    ASSERT_TRUE(Press(bump, "&cMaterial_Bump::ImportHeightMap"));
    EXPECT_EQ(answer.Count(), 3);
    EXPECT_STREQ(bump.NormalMap.File.Ptr(), "Textures/bumps.dds");
    // DXT5 carries alpha, as asked by ImportHeightMapSaveHeightAsAlpha.
    EXPECT_EQ(SeeDds(data + "/Textures/bumps.dds").Compression, "DXT5");  // the height kept as alpha
    EXPECT_EQ(bump.NormalMapID, Recorded().GetTextureID("Textures/bumps.dds"));
    // After a finished import both maps are reloaded, including the colour map whose own import
    // was cancelled earlier.
    EXPECT_EQ(bump.ColorMapID, Recorded().GetTextureID("Textures/kept.dds"));
}
