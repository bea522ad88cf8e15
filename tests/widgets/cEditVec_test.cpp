/*
 * Checks that cEditVec builds one edit per component, with the count held to 2 through 4 and
 * choosing the widget type, that only the first edit carries the caption, and that the edits stand
 * side by side and report a commit from the edit that made it.
 */
#include "widgets/cEditVec.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/ControlFixture.h"
#include "widgets/cEdit.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

class EditVecTest : public orvex_test::ControlTest {};

TEST_F(EditVecTest, CountSetsTheEditsAndTheType) {
    struct Case {
        int count, edits, type;
    } const cases[] = {{0, 2, cWnd::Types::EditVec2}, {2, 2, cWnd::Types::EditVec2}, {3, 3, cWnd::Types::EditVec3},
                       {4, 4, cWnd::Types::EditVec4}, {7, 4, cWnd::Types::EditVec4}};
    // Four floats give every count up to 4 storage to bind to.
    float values[4] = {};
    for (const Case& c : cases) {
        cEditVec* v = Add(new cEditVec(c.count, form, values, "V", true, true));
        EXPECT_EQ(v->Children.Count(), c.edits) << c.count;
        EXPECT_EQ(v->GetType(), c.type) << c.count;
        EXPECT_EQ(v->GetEdit(0)->Caption, "V");
        EXPECT_TRUE(v->GetEdit(1)->Caption.IsEmpty());
        cWidgets::FreeWidget(v, true);
    }
}

// Edits step by 2 * 5 + 65 + 5 = 80 px; the second one's commit reaches
// the form from that edit.
TEST_F(EditVecTest, EditsSpacedByOneStepNotifyTheVectorsParent) {
    float values[3] = {1, 2, 3};
    cEditVec* v = Add(new cEditVec(3, form, values, "Pos", true, true));
    v->Pos = cVec2(100, -80);
    Frame();
    Frame();
    // The second edit (k = 1) spans x 180 to 255, the third 260 to 335.
    for (int k = 0; k < 3; k++) EXPECT_EQ(v->GetEdit(k)->Rect, cRect(100 + 80 * k, 379, 175 + 80 * k, 400)) << k;
    // The right end of the last edit: 175 + 2 * 80.
    EXPECT_EQ(v->RelBounds.Right, 335);
    EXPECT_LT(v->RelBounds.Left, 100) << "the caption";

    std::vector<std::pair<int, int>> msgs;
    form->OnMsg = [&](int id, int code, const void*, const void*) { msgs.push_back({id, code}); };
    cEdit* second = v->GetEdit(1);
    // x 190 lies inside the second edit, 180 to 255.
    Move(190, 390);
    Frame();
    Click(cInputCode::LeftButton, 190, 390);
    ASSERT_TRUE(second->IsEditing());
    Type("7.5");
    Click(cInputCode::Enter);
    EXPECT_EQ(values[1], 7.5f);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[2], 3);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], std::make_pair(cWidgets::GetWidgetID(second), int(cWnd::Msgs::EditFloatChanged)));
}

}  // namespace
