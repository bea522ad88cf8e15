/*
 * Checks the ranged slider, which lays out value, minimum and maximum edit fields above a slider
 * and writes typed limits back through the pointers it was given. TypeInto drives an edit field as
 * a user would: press and release over it on separate frames, type, then Enter to commit. A
 * minimum typed above the maximum pushes the maximum just past it, for ints and floats alike.
 */
#include "widgets/cSliderRanged.h"

#include <gtest/gtest.h>

#include "tests/widgets/ControlFixture.h"
#include "widgets/cEdit.h"
#include "widgets/cSlider.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

class SliderRangedTest : public orvex_test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // The slider's texts are measured with the fixture's font.
        theme.SliderFontID = font;
    }
    // Clicks into the field, types over its text and commits.
    void TypeInto(cEdit* e, const char* text) {
        // Five pixels inside the field's top-left corner, so the press lands on the field.
        float x = e->Rect.Left + 5, y = e->Rect.Top + 5;
        Key(cInputCode::LeftButton, true, x, y);
        Frame();
        Key(cInputCode::LeftButton, false, x, y);
        Frame();
        // Typed text only reaches the field once the click has put it into editing.
        ASSERT_TRUE(e->IsEditing());
        Type(text);
        Click(cInputCode::Enter);
    }
};

// Value edit at x 100, maximum edit at 100 + 261 - 75, minimum edit a gap
// and a field's width before it; the slider one row (21 + 10) below.
TEST_F(SliderRangedTest, FourPartsInTwoRows) {
    int value = 5, lo = 0, hi = 10;
    cSliderRanged* r = Add(new cSliderRanged(form, &value, &lo, &hi, nullptr, true, true));
    r->Pos = cVec2(100, -80);
    Frame();
    Frame();
    EXPECT_EQ(r->GetType(), cWnd::Types::SliderRanged);
    EXPECT_EQ(r->GetValueEdit()->Rect, cRect(100, 379, 175, 400));
    EXPECT_EQ(r->GetMaxEdit()->Rect, cRect(286, 379, 361, 400));
    // 206 = 286 - 75 - 5, so the gap between the two limit fields is 5 pixels.
    EXPECT_EQ(r->GetMinEdit()->Rect, cRect(206, 379, 281, 400));
    EXPECT_EQ(r->GetSlider()->Args.Rect, cRect(100, 348, 361, 369));
    // 52 high: two 21-high rows and the 10 gap; screen row 400 is relative -80 plus 480.
    EXPECT_EQ(r->RelBounds, cRect(100, -132, 361, -80));
}

TEST_F(SliderRangedTest, MinimumTypedAboveTheMaximumRaisesIt) {
    int value = 5, lo = 0, hi = 10;
    cSliderRanged* r = Add(new cSliderRanged(form, &value, &lo, &hi, nullptr, true, true));
    r->Pos = cVec2(100, -80);
    Frame();
    Frame();
    TypeInto(r->GetMinEdit(), "20");
    EXPECT_EQ(lo, 20);
    // An int maximum is pushed to one above the new minimum.
    EXPECT_EQ(hi, 21);
    Frame();
    // The drawn limit texts follow the pointers on the next frame.
    EXPECT_EQ(DrawsOf(cTheme::Parts::Slider).at(0).MinText, "20");
    EXPECT_EQ(DrawsOf(cTheme::Parts::Slider).at(0).MaxText, "21");

    float fv = 0.5f, flo = 0, fhi = 1;
    cSliderRanged* f = Add(new cSliderRanged(form, &fv, &flo, &fhi, nullptr, true, true));
    f->Pos = cVec2(100, -200);
    Frame();
    Frame();
    TypeInto(f->GetMinEdit(), "2");
    EXPECT_EQ(flo, 2);
    // A float maximum is pushed 0.001 above the new minimum instead.
    EXPECT_FLOAT_EQ(fhi, 2.001f);
}

}  // namespace
