// The material choice: names resolved to IDs, the choice reported for the
// list its button opened, and an object that dies while its list is open.
#include "classengine/cMaterialSelect.h"

#include <gtest/gtest.h>

#include "assets/cMaterials.h"
#include "explorer/cClassExplorer.h"
#include "tests/classengine/TestClasses.h"

using namespace orvex;

namespace {

// True once after a rebuild request reached the open explorer window.
bool TakeReCreateRequest() {
    cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID);
    bool requested = window && window->NeedRecreate;
    if (window) window->NeedRecreate = false;
    return requested;
}

class MaterialSelectTest : public testing::Test {
protected:
    int stone = -1, grass = -1;

    void SetUp() override {
        g_Materials->AddMaterial("Walls", "Brick");
        stone = g_Materials->AddMaterial("Walls", "Stone");
        grass = g_Materials->AddMaterial("Ground", "Grass");
        g_Materials->AddMaterial("Ground", "Sand");
        cClassExplorer::ShowClassExplorer();
    }
    void TearDown() override {
        cClassExplorer::CloseClassExplorer();
        g_Materials->Clear();
    }
};

}  // namespace

TEST_F(MaterialSelectTest, ChoosingSetsTheNameAndRebuildsTheEditor) {
    cMaterialSelect select;
    EXPECT_EQ(select.MaterialID, -1);
    select.Name = "walls/STONE";
    select.OnProcess();
    EXPECT_EQ(select.MaterialID, stone);

    select.Select();
    EXPECT_EQ(cMaterialSelect_Ptr, &select);
    cMaterialSelect_Proc(2);  // the third entry
    EXPECT_STREQ(select.Name.Ptr(), "Ground/Grass");
    EXPECT_TRUE(TakeReCreateRequest());
    select.OnProcess();
    EXPECT_EQ(select.MaterialID, grass);

    // Closed without a choice, or an index past the list: nothing changes.
    for (int index : {-1, 4}) {
        cMaterialSelect_Proc(index);
        EXPECT_STREQ(select.Name.Ptr(), "Ground/Grass");
        EXPECT_FALSE(TakeReCreateRequest());
    }

    // A name that does not resolve is kept.
    select.Name = "Roof/Tiles";
    select.OnProcess();
    EXPECT_EQ(select.MaterialID, -1);
    EXPECT_STREQ(select.Name.Ptr(), "Roof/Tiles");
    bool handled = false;
    EXPECT_STREQ(select.ToString(&handled).Ptr(), " - Roof/Tiles");
    EXPECT_TRUE(handled);
}

TEST_F(MaterialSelectTest, AChoiceAfterTheObjectDiedReachesNothing) {
    auto* select = new cMaterialSelect;
    select->Select();
    delete select;
    EXPECT_EQ(cMaterialSelect_Ptr, nullptr);
    cMaterialSelect_Proc(0);  // would write into the freed object
    EXPECT_FALSE(TakeReCreateRequest());

    // Another object's list replaces the first as the target.
    cMaterialSelect first, second;
    first.Select();
    second.Select();
    cMaterialSelect_Proc(1);
    EXPECT_STREQ(first.Name.Ptr(), "");
    EXPECT_STREQ(second.Name.Ptr(), "Walls/Stone");
}

TEST(cMaterialSelect, SavesTheNameAndAnEmptyButton) {
    cMaterialSelect select;
    select.Name = "Walls/Brick";
    EXPECT_EQ(orvex_test::SavedTree(select),
              "<cMaterialSelect>\n <Name>Walls/Brick</Name>\n"
              " <&cMaterialSelect::Select></&cMaterialSelect::Select>\n</cMaterialSelect>\n");
}
