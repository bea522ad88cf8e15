// The material registry: names split into group and material, lookups
// without case over libraries, IDs and their limits, listing, removal, and
// the one registry that outlives everything.
#include "assets/cMaterials.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/FreshProcess.h"

using namespace orvex;

namespace {

// Counts Create calls, to see which lookups create the material.
class cTestCounted : public cMaterial {
    ORVEX_CLASS_DERIVED(cTestCounted, cMaterial)
    void Create() override { Creates++; }
    int Creates = 0;
};
void cTestCounted::RegisterMemberList() {}

cTestCounted* Counted(const char* name) {
    cTestCounted* material = new cTestCounted;
    material->MaterialName = name;
    return material;
}

// Library 0: Floors (Tile, Wood), Walls (Brick, Stone).
struct Filled : testing::Test {
    cMaterials materials;
    cTestCounted* stone = Counted("Stone");

    void SetUp() override {
        ASSERT_EQ(materials.AddMaterial(0, "Floors", Counted("Tile")), 0);
        ASSERT_EQ(materials.AddMaterial(0, "Floors", Counted("Wood")), 1 << 16);
        ASSERT_EQ(materials.AddMaterial(0, "Walls", Counted("Brick")), 256);
        ASSERT_EQ(materials.AddMaterial(0, "Walls", stone), 65792);
    }
};

}  // namespace

TEST_F(Filled, NamesResolveWhateverTheSeparatorAndCase) {
    struct {
        const char* Name;
        int ID;
    } cases[] = {{"walls/STONE", 65792}, {"Walls.Stone", 65792}, {"Walls_Stone", 65792}, {"\\Walls\\Stone\\", 65792},
                 {"Walls/Stone/Extra", 65792}, {"Floors/Tile", 0}, {"Walls", -1}, {"Walls/", -1}, {"/Stone", -1},
                 {"Walls/Wood", -1}, {"Roof/Stone", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(materials.GetMaterialID(c.Name), c.ID) << c.Name;
    EXPECT_EQ(materials.GetMaterialID(nullptr), -1);
    EXPECT_EQ(stone->Creates, 5);  // every lookup that found it created it

    // The underscore splits a name, so a material named with one is never
    // found: its name finds Stone.
    cTestCounted* old = Counted("Stone_Old");
    materials.AddMaterial(0, "Walls", old);
    EXPECT_EQ(materials.GetMaterialID("Walls/Stone_Old"), 65792);
    EXPECT_EQ(old->Creates, 0);
}

TEST_F(Filled, LaterLibrariesAndGroupsOfTheSameNameAreSearchedOn) {
    // A second Walls group in library 2 holds Marble; library 1 stays empty.
    cTestCounted* marble = Counted("Marble");
    EXPECT_EQ(materials.AddMaterial(2, "Walls", marble), 2);
    ASSERT_EQ(materials.Libraries.Count(), 3);
    EXPECT_EQ(materials.GetMaterialID("walls/marble"), 2);
    EXPECT_EQ(materials.GetMaterial(2), marble);
    EXPECT_EQ(materials.GetMaterialID("Walls/Stone"), 65792);  // the first match wins
}

TEST_F(Filled, IDsGiveTheirMaterialAndNothingElse) {
    EXPECT_EQ(materials.GetMaterial(65792), stone);
    EXPECT_EQ(materials.GetMaterialMutable(65792), stone);
    for (int id : {-1, 2, 2 << 8, 2 << 16, 1 | 1 << 8, -2, int(0x80000000u)})
        EXPECT_EQ(materials.GetMaterial(id), nullptr) << id;

    int library = 0, group = 0, index = 0;
    cMaterials::DecomposeID(65792, &library, &group, &index);
    EXPECT_EQ(library, 0);
    EXPECT_EQ(group, 1);
    EXPECT_EQ(index, 1);
    cMaterials::DecomposeID(-1, &library, &group, &index);
    EXPECT_EQ(library, 255);
    EXPECT_EQ(group, 255);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(cMaterials::ComposeID(3, 2, 1), 3 + 2 * 256 + 65536);
}

TEST_F(Filled, ListsGroupsInOrderAndRemovesByName) {
    cList<cStr> names;
    names.Add(cStr("left over"));
    materials.ListMaterials(&names);
    ASSERT_EQ(names.Count(), 4);
    const char* expected[] = {"Floors/Tile", "Floors/Wood", "Walls/Brick", "Walls/Stone"};
    for (int i = 0; i < 4; i++) EXPECT_STREQ(names[i].Ptr(), expected[i]);

    // The material's text numbers it within its group.
    EXPECT_STREQ(stone->ToString().Ptr(), "2. Stone (None)");

    materials.RemoveMaterial("Walls/Nothing");
    materials.RemoveMaterial("Walls/Brick");
    EXPECT_EQ(materials.GetMaterialID("Walls/Stone"), 256);  // IDs are positions
    materials.RemoveMaterial("walls.stone");
    EXPECT_EQ(materials.GetMaterialID("Walls/Stone"), -1);
    ASSERT_EQ(materials.Libraries[0]->Groups.Count(), 2);
    EXPECT_EQ(materials.Libraries[0]->Groups[1]->Materials.Count(), 0);
    materials.ListMaterials(&names);
    EXPECT_EQ(names.Count(), 2);
}

TEST(cMaterials, EmptyRegistryFindsNothing) {
    cMaterials materials;
    EXPECT_EQ(materials.GetMaterialID("Walls/Stone"), -1);
    cList<cStr> names;
    names.Add(cStr("left over"));
    materials.ListMaterials(&names);
    EXPECT_EQ(names.Count(), 0);
    EXPECT_EQ(materials.GetMaterial(-1), nullptr);
    EXPECT_EQ(materials.GetMaterial(0), nullptr);
    materials.RemoveMaterial("Walls/Stone");
}

TEST(cMaterials, PositionsAnIDCannotHoldAreNeverFound) {
    cMaterials materials;
    cMaterialGroup* group = new cMaterialGroup;
    group->Name = "Big";
    materials.Libraries.Add(new cMaterialLibrary);
    materials.Libraries[0]->Groups.Add(group);
    for (int i = 0; i < 32768; i++) group->Materials.Add(new cMaterial);
    cTestCounted* far = Counted("Far");
    group->Materials.Add(far);
    EXPECT_EQ(materials.GetMaterialID("Big/Far"), -1);  // at 32768
    EXPECT_EQ(far->Creates, 0);
    group->Materials.RemoveAt(0, 1);
    EXPECT_EQ(materials.GetMaterialID("Big/Far"), 32767 << 16);  // the last index that fits
    EXPECT_EQ(far->Creates, 1);

    // Past 255 libraries, AddMaterial keeps the material but gives no ID.
    EXPECT_EQ(materials.AddMaterial(256, "Walls", Counted("Stone")), -1);
    EXPECT_EQ(materials.GetMaterialID("Walls/Stone"), -1);
    EXPECT_EQ(materials.AddMaterial(-1, "Walls", nullptr), -1);
}

TEST(cMaterials, ThePlainFillingOfLibraryZeroKeepsOneMaterialPerName) {
    cMaterials materials;
    EXPECT_EQ(materials.AddMaterial("Walls", "Brick"), 0);
    EXPECT_EQ(materials.AddMaterial("Ground", "Grass"), 256);
    EXPECT_EQ(materials.AddMaterial("WALLS", "brick"), 0);
    EXPECT_EQ(materials.AddMaterial("Walls", "Stone"), 65536);
    EXPECT_STREQ(materials.GetMaterialMutable(65536)->GetClassName(), "cMaterial");
    materials.Clear();
    EXPECT_EQ(materials.GetMaterialID("Walls/Brick"), -1);
    EXPECT_EQ(materials.AddMaterial("Walls", "Brick"), 0);
}

// Objects destroyed at exit (models, material choices) still read the
// registry, so it is never destroyed: its materials are not either.
namespace {
class cTestOutlives : public cMaterial {
    ORVEX_CLASS_DERIVED(cTestOutlives, cMaterial)
    void CustomDtor() override { _exit(3); }
};
void cTestOutlives::RegisterMemberList() {}
}  // namespace

TEST(cMaterials, TheRegistryIsNeverDestroyed) {
    ORVEX_IN_FRESH_PROCESS({
        cTestOutlives* material = new cTestOutlives;
        material->MaterialName = "Reader";
        ORVEX_CHILD_CHECK(g_Materials->AddMaterial(0, "Late", material) == 0);
    });
}
