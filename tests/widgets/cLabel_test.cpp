/*
 * Tests cLabel's layout and its value text. Without a caption the bounds are just the value box;
 * with one, the caption box extends them to the left. The theme's single draw gets the caption,
 * the text and both rects. The shown text comes from a string binding, or else from the int value
 * looked up in optional enum items.
 */
#include "widgets/cLabel.h"

#include <gtest/gtest.h>

#include "classengine/cEnums.h"
#include "tests/widgets/ControlFixture.h"

using namespace orvex;
using orvex_test::kCell;

namespace {

class LabelTest : public orvex_test::ControlTest {
protected:
    // Every label sits on the form at (300, -80); callers fill in only the bindings and caption.
    cLabel* MakeLabel(cLabel::Args args) {
        args.Parent = form;
        args.X = 300;
        args.Y = -80;
        return Add(new cLabel(args));
    }
};

}  // namespace

TEST_F(LabelTest, WithoutCaptionTheBoundsAreTheValueBox) {
    int v = 0;
    cLabel::Args args;
    args.Value = &v;
    cLabel* label = MakeLabel(args);
    Frame();
    // Relative y -80 lands at screen y 400, so the form's client top is at 480.
    EXPECT_EQ(label->RelBounds, cRect(300, -101, 550, -80));  // 2 * 5 + 240 by 21
    EXPECT_EQ(label->RelBounds, label->ValueBox);
    EXPECT_TRUE(label->CaptionBox.IsEmpty());
    EXPECT_EQ(label->Bounds, cRect(300, 379, 550, 400));
    EXPECT_FALSE(label->OnButtonDown(cInputCode::LeftButton));
}

TEST_F(LabelTest, CaptionStandsLeftOfTheValue) {
    cStr text("hello");
    cLabel::Args args;
    args.Text = &text;
    args.Caption = "Name";
    cLabel* label = MakeLabel(args);
    Frame();
    // Four cells for "Name" plus a 12 pixel gap before the value box.
    float w = 4 * kCell + 12;
    EXPECT_EQ(label->CaptionBox, cRect(300 - w, -101, 300, -80));
    EXPECT_EQ(label->RelBounds, cRect(300 - w, -101, 550, -80));
    EXPECT_EQ(label->CaptionRect, cRect(300 - w, 379, 300, 400));
    ASSERT_EQ(DrawsOf(cTheme::Parts::Label).size(), 1u);
    cTheme::DrawArgs d = DrawsOf(cTheme::Parts::Label)[0];
    EXPECT_EQ(d.Caption, "Name");
    EXPECT_EQ(d.Text, "hello");
    EXPECT_EQ(d.Rect, label->Bounds);
    EXPECT_EQ(d.CaptionRect, label->CaptionRect);
}

TEST_F(LabelTest, ValueTextFollowsTheBinding) {
    cEnum modes;
    modes.Items.Add("Off");   // 0
    modes.Items.Add("Fast");  // 1
    modes.Items.Add("Slow");  // 2
    cStr text("as is");
    struct Case {
        const cStr* text;
        int value;
        const cEnum* items;
        const char* shown;
    } const cases[] = {
        {&text, 1, &modes, "as is"},  // the string wins
        {nullptr, 2, &modes, "Slow"},
        {nullptr, 0, &modes, "Off"},
        {nullptr, 7, &modes, ""},  // no item matches
        {nullptr, 7, nullptr, "7"},
        {nullptr, -12, nullptr, "-12"},
    };
    for (const Case& c : cases) {
        cLabel::Args args;
        args.Text = c.text;
        args.Value = &c.value;
        args.Items = c.items;
        cLabel* label = MakeLabel(args);
        // The preset "stale" shows that GetValueText replaces the old contents, even with an empty
        // string when no item matches.
        cStr shown("stale");
        label->GetValueText(&shown);
        EXPECT_EQ(shown, c.shown) << c.value;
        cWidgets::FreeWidget(label, true);
    }
}
