#include "widgets/cColorSwatch.h"

#include <gtest/gtest.h>

#include "tests/widgets/ControlFixture.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

class ColorSwatchTest : public orvex_test::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        theme.ColorSwatchFontID = font;
    }
};

// The form's content is (0, 0)-(640, 480); a 64 x 64 swatch anchored by
// code 10 (right, lower) at Pos (0, 0) sits in the content's lower right
// corner, where a control anchored at the upper left corner would not.
TEST_F(ColorSwatchTest, AnchorsAtTheContentsPointOfItsOwnCode) {
    float color[4] = {0.25f, 0.5f, 0.75f, 1};
    cColorSwatch* s = Add(new cColorSwatch(form, color, "Tint", 0, 0, 10, true, true));
    Frame();
    EXPECT_EQ(s->Bounds, cRect(576, 0, 640, 64));
    EXPECT_EQ(s->CaptionRect, cRect(576 - 12 - 4 * orvex_test::kCell, 0, 576, 64));
    auto draws = DrawsOf(cTheme::Parts::ColorSwatch);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Rect, s->Bounds);
    EXPECT_EQ(draws[0].Text, "Tint");
    EXPECT_EQ(draws[0].Color.g, 0.5f);

    color[3] = 0.125f;  // read every frame
    Frame();
    EXPECT_EQ(DrawsOf(cTheme::Parts::ColorSwatch).at(0).Color.a, 0.125f);
}

TEST_F(ColorSwatchTest, TakesNoInput) {
    float color[4] = {1, 1, 1, 1};
    cColorSwatch* s = Add(new cColorSwatch(form, color, nullptr, 10, -10, 0, true, true));
    Frame();
    EXPECT_EQ(s->Bounds, cRect(10, 406, 74, 470));
    EXPECT_TRUE(s->CaptionRel.IsEmpty());
    Move(40, 440);
    Frame();
    Click(cInputCode::LeftButton, 40, 440);
    EXPECT_EQ(form->Focus, nullptr);
    EXPECT_FALSE(cWidgets::IsCaptured(s));
    EXPECT_TRUE(form->Log.empty());
}

}  // namespace
