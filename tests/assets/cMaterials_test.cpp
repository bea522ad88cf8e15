// The material registry: names split into group and material, lookups
// without case, and the listing the material choice shows.
#include "assets/cMaterials.h"

#include <gtest/gtest.h>

using namespace orvex;

TEST(cMaterials, NamesResolveByGroupAndMaterial) {
    cMaterials materials;
    const int brick = materials.AddMaterial("Walls", "Brick");
    const int stone = materials.AddMaterial("Walls", "Stone");
    const int grass = materials.AddMaterial("Ground", "Grass");
    EXPECT_EQ(brick, 0);
    EXPECT_EQ(stone, 1 << 16);
    EXPECT_EQ(grass, 1 << 8);
    EXPECT_EQ(materials.AddMaterial("WALLS", "stone"), stone);
    struct {
        const char* Name;
        int ID;
    } cases[] = {{"Walls/Brick", brick}, {"walls.STONE", stone}, {"Ground_Grass", grass}, {"Ground\\grass", grass},
                 {"Walls", -1},          {"Walls/", -1},         {"/Brick", -1},          {"Walls/Wood", -1},
                 {"Roof/Brick", -1},     {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(materials.GetMaterialID(c.Name), c.ID) << c.Name;
    EXPECT_EQ(materials.GetMaterialID(nullptr), -1);

    cList<cStr> names;
    names.Add(cStr("old"));
    materials.ListMaterials(&names);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_STREQ(names[0].Ptr(), "Walls/Brick");
    EXPECT_STREQ(names[1].Ptr(), "Walls/Stone");
    EXPECT_STREQ(names[2].Ptr(), "Ground/Grass");
    materials.Clear();
    materials.ListMaterials(&names);
    EXPECT_EQ(names.Count(), 0);
}
