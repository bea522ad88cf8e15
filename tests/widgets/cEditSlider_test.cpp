#include "widgets/cEditSlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/widgets/ControlFixture.h"
#include "widgets/cEdit.h"
#include "widgets/cSlider.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

class EditSliderTest : public orvex_test::ControlTest {
protected:
    std::vector<std::pair<int, int>> msgs;  // (sender id, code)

    void SetUp() override {
        ControlTest::SetUp();
        theme.SliderFontID = font;
        form->OnMsg = [this](int id, int code, const void*, const void*) { msgs.push_back({id, code}); };
    }
};

// Edit 75 px wide at x 100; the slider 5 px after it, shortened by 75 + 5
// to 181 px, tracks 10 px in from its left end and 11 px from its right.
TEST_F(EditSliderTest, EditAndShortenedSliderShareTheValueAndReportToTheParent) {
    int value = 50, lo = 0, hi = 100;
    cEditSlider* es = Add(new cEditSlider(form, &value, &lo, &hi, "Size", true, true));
    es->Pos = cVec2(100, -80);
    Frame();
    Frame();
    cEdit* edit = es->GetEdit();
    cSlider* slider = es->GetSlider();
    EXPECT_EQ(es->GetType(), cWnd::Types::EditSlider);
    EXPECT_EQ(edit->Parent, form);
    EXPECT_EQ(slider->Parent, form);
    EXPECT_EQ(slider->Args.Rect, cRect(180, 379, 361, 400));
    EXPECT_EQ(edit->Rect, cRect(100, 379, 175, 400));
    EXPECT_EQ(es->RelBounds.Right, 361);
    EXPECT_LT(es->RelBounds.Left, 100) << "the edit's caption stands left of it";

    // Drag the slider's track from 50 to 100: the slider itself reports.
    float y = 389.5f, x50 = 190 + 160 * 0.5f, x100 = 350;
    Move(x50, y);
    Frame();
    Key(cInputCode::LeftButton, true, x50, y);
    Frame();
    Move(x100, y);
    Frame();
    Key(cInputCode::LeftButton, false, x100, y);
    Frame();
    EXPECT_EQ(value, 100);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], std::make_pair(cWidgets::GetWidgetID(slider), int(cWnd::Msgs::SliderIntChanged)));
    EXPECT_EQ(DrawsOf(cTheme::Parts::Edit).at(0).Text, "100");

    // A number typed into the edit is clamped to the same range.
    msgs.clear();
    Key(cInputCode::LeftButton, true, 110, 390);
    Frame();
    Key(cInputCode::LeftButton, false, 110, 390);
    Frame();
    ASSERT_TRUE(edit->IsEditing());
    Type("-40");
    Click(cInputCode::Enter);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], std::make_pair(cWidgets::GetWidgetID(edit), int(cWnd::Msgs::EditIntChanged)));
}

}  // namespace
