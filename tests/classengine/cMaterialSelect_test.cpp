// The material choice: names resolved to IDs, the list of every material
// that its button opens, answered by synthetic mouse and key events, and an
// object that dies while its list is open.
#include "classengine/cMaterialSelect.h"

#include <gtest/gtest.h>

#include "assets/cMaterials.h"
#include "explorer/cClassExplorer.h"
#include "tests/classengine/TestClasses.h"
#include "tests/widgets/cComboBoxFixture.h"

using namespace orvex;

namespace {

const int ListLayer = 4;

// True once after a rebuild request reached the open explorer window.
bool TakeReCreateRequest() {
    cClassExplorer::Stub* window = cClassExplorer::GetStub(cClassExplorer::s_ClassExplorerID);
    bool requested = window && window->NeedRecreate;
    if (window) window->NeedRecreate = false;
    return requested;
}

class MaterialSelectTest : public orvex_test::ComboTest {
protected:
    cTheme* savedStandard = nullptr;
    int stone = -1, grass = -1;

    void SetUp() override {
        ComboTest::SetUp();
        savedStandard = cTheme::WindowsStandard;
        cTheme::WindowsStandard = &theme;  // a free list takes the standard theme
        g_Materials->AddMaterial("Walls", "Brick");
        stone = g_Materials->AddMaterial("Walls", "Stone");
        grass = g_Materials->AddMaterial("Ground", "Grass");
        g_Materials->AddMaterial("Ground", "Sand");
        cClassExplorer::ShowClassExplorer();
        // Minimized, the window keeps a request pending for the test to see
        // instead of serving it at the next frame.
        cClassExplorer::ToggleMinimize();
        TakeReCreateRequest();
    }
    void TearDown() override {
        cClassExplorer::CloseClassExplorer();
        g_Materials->Clear();
        ComboTest::TearDown();
        cTheme::WindowsStandard = savedStandard;
    }
    // Presses the object's button as the property editor does, with the
    // mouse at (300, 300): the list drops below the mouse. The list last
    // registered on the pop-up layer, or null.
    cComboBoxDropDown* Open(cMaterialSelect* select) {
        MoveTo(300, 300);
        cOneClassMemberInfo button = select->GetElementInfo("&cMaterialSelect::Select", select);
        if (!button.GetClass() || !button.GetClass()->CheckIfFunction()) return nullptr;
        button.GetClass()->Call(select);
        Step();
        cList<int>* order = cWidgets::GetLayerOrder(ListLayer);
        if (order->Count() == 0) return nullptr;
        return dynamic_cast<cComboBoxDropDown*>((*cWidgets::GetLayer(ListLayer))[(*order)[order->Count() - 1]]);
    }
    // A closed list fades out and the registry then frees it: it is known
    // by its ID only.
    static bool Shown(int id) {
        cWidget* w = cWidgets::GetWidget(id);
        return w && static_cast<cComboBoxDropDown*>(w)->Visible;
    }
};

}  // namespace

TEST_F(MaterialSelectTest, TheListOffersEveryMaterialAndAChoiceIsWrittenBack) {
    cMaterialSelect select;
    EXPECT_EQ(select.MaterialID, -1);
    select.Name = "walls/STONE";
    select.OnProcess();
    EXPECT_EQ(select.MaterialID, stone);

    cComboBoxDropDown* list = Open(&select);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items.Count(), 4);
    const char* names[] = {"Walls/Brick", "Walls/Stone", "Ground/Grass", "Ground/Sand"};
    for (int i = 0; i < 4; i++) EXPECT_STREQ(list->Items[i].Ptr(), names[i]);
    EXPECT_EQ(list->Highlight, 1);  // the current name, found without case

    int id = cWidgets::GetWidgetID(list);
    cVec2 third = RowCentre(list, 2);
    ClickAt(third.x, third.y);
    EXPECT_FALSE(Shown(id));
    EXPECT_STREQ(select.Name.Ptr(), "Ground/Grass");
    EXPECT_TRUE(TakeReCreateRequest());
    EXPECT_EQ(select.MaterialID, stone) << "resolved on the next frame, not in the choice";
    select.OnProcess();
    EXPECT_EQ(select.MaterialID, grass);

    // By keys: from Grass one down, then Enter.
    list = Open(&select);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Highlight, 2);
    Repeat(cInputCode::Down);
    Press(cInputCode::Enter);
    EXPECT_STREQ(select.Name.Ptr(), "Ground/Sand");
    EXPECT_TRUE(TakeReCreateRequest());

    // A name that does not resolve is kept.
    select.Name = "Roof/Tiles";
    select.OnProcess();
    EXPECT_EQ(select.MaterialID, -1);
    EXPECT_STREQ(select.Name.Ptr(), "Roof/Tiles");
    bool handled = false;
    EXPECT_STREQ(select.ToString(&handled).Ptr(), " - Roof/Tiles");
    EXPECT_TRUE(handled);
}

TEST_F(MaterialSelectTest, ClosingWithoutAChoiceChangesNothing) {
    struct Case {
        const char* what;
        const char* name;  // highlight -1 when it names no material
        int key;           // the left button clicks outside the list
    };
    const Case cases[] = {
        {"Esc", "Walls/Brick", cInputCode::Esc},
        {"click outside", "Walls/Brick", cInputCode::LeftButton},
        {"Tab with no highlight", "Roof/Tiles", cInputCode::Tab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cMaterialSelect select;
        select.Name = c.name;
        cComboBoxDropDown* list = Open(&select);
        ASSERT_NE(list, nullptr);
        int id = cWidgets::GetWidgetID(list);
        if (c.key == cInputCode::LeftButton) ClickAt(600, 450);
        else Press(c.key);
        EXPECT_FALSE(Shown(id));
        EXPECT_STREQ(select.Name.Ptr(), c.name);
        EXPECT_FALSE(TakeReCreateRequest());
    }
    // An index the list cannot give does nothing either.
    cMaterialSelect select;
    Open(&select);
    cMaterialSelect_Proc(4);
    EXPECT_STREQ(select.Name.Ptr(), "");
    EXPECT_FALSE(TakeReCreateRequest());
}

TEST_F(MaterialSelectTest, AnEmptyRegistryOpensAnEmptyList) {
    g_Materials->Clear();
    cMaterialSelect select;
    select.Name = "Walls/Brick";
    select.OnProcess();
    EXPECT_EQ(select.MaterialID, -1);
    cComboBoxDropDown* list = Open(&select);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Items.Count(), 0);
    EXPECT_EQ(list->Highlight, -1);
    Repeat(cInputCode::Down);
    Press(cInputCode::Enter);
    EXPECT_STREQ(select.Name.Ptr(), "Walls/Brick");
    EXPECT_FALSE(TakeReCreateRequest());
}

TEST_F(MaterialSelectTest, AChoiceReachesOnlyTheLiveObjectOfTheLastList) {
    auto* select = new cMaterialSelect;
    cComboBoxDropDown* list = Open(select);
    ASSERT_NE(list, nullptr);
    int id = cWidgets::GetWidgetID(list);
    delete select;
    EXPECT_EQ(cMaterialSelect_Ptr, nullptr);
    cVec2 top = RowCentre(list, 0);
    ClickAt(top.x, top.y);  // would write into the freed object
    EXPECT_FALSE(Shown(id));
    EXPECT_FALSE(TakeReCreateRequest());

    // A second list replaces the first as the target.
    cMaterialSelect first, second;
    Open(&first);
    cComboBoxDropDown* last = Open(&second);
    ASSERT_NE(last, nullptr);
    cVec2 row = RowCentre(last, 1);
    ClickAt(row.x, row.y);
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
