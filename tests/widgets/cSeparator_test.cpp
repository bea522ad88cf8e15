/*
 * Checks how a separator lays itself out on a form and inside a toolbar. On a form it is a 2-pixel
 * line across the whole content width with its caption box centred on it. In a toolbar it is a
 * caption-less gap as tall as the bar, whose width GetWithinToolBarWidth reports.
 */
#include "widgets/cSeparator.h"

#include <gtest/gtest.h>

#include "tests/widgets/ControlFixture.h"
#include "widgets/cToolBar.h"

using namespace orvex;
using orvex_test::kCell;

namespace {

typedef orvex_test::ControlTest SeparatorTest;

}  // namespace

TEST_F(SeparatorTest, RowSeparatorSpansTheContentWithItsCaptionOnTheLine) {
    cSeparator* s = Add(new cSeparator(form, "Light", true));
    s->Pos = cVec2(20, -50);
    Frame();
    // Pos.y -50 is the line's bottom, while Pos.x 20 moves only the caption; screen rows here are
    // these relative rows plus 480.
    EXPECT_EQ(s->RelBounds, cRect(0, -52, 640, -50));
    EXPECT_EQ(s->Bounds, cRect(0, 428, 640, 430));
    // One cell per character of "Light"; the rounded right edge of 55 below makes kCell 7 here.
    EXPECT_EQ(s->CaptionBox, cRect(20, -60.5f, 20 + 5 * kCell, -39.5f)) << "21 high, middle on the line";
    EXPECT_EQ(s->CaptionRect, cRect(20, 420, 55, 441)) << "rounded";
    ASSERT_EQ(DrawsOf(cTheme::Parts::Separator).size(), 1u);
    cTheme::DrawArgs d = DrawsOf(cTheme::Parts::Separator)[0];
    EXPECT_EQ(d.Text, "Light");
    EXPECT_FALSE(d.InToolBar);
    // A left press is reported as not handled.
    EXPECT_FALSE(s->OnButtonDown(cInputCode::LeftButton));

    s->Caption = "";
    Frame();
    EXPECT_TRUE(s->CaptionBox.IsEmpty());
}

TEST_F(SeparatorTest, InAToolBarAGapAsTallAsTheBar) {
    cToolBar* bar = Add(new cToolBar);
    bar->Parent = form;
    bar->Theme = &theme;
    bar->Visible = bar->Enabled = true;
    bar->Content = cRect(0, 400.4f, 300, 430.2f);  // 30 high once rounded
    cSeparator* s = new cSeparator(bar, "Ignored", true);
    bar->AddChild(s);
    s->Pos = cVec2(40, 0);
    s->CalcRects();
    // Width 8 at Pos.x 40, and the bar's rounded content height of 30; the caption is not shown.
    EXPECT_EQ(s->RelBounds, cRect(40, -30, 48, 0));
    EXPECT_EQ(s->Bounds, cRect(40, 400, 48, 430));
    EXPECT_TRUE(s->CaptionBox.IsEmpty());
    EXPECT_EQ(s->GetWithinToolBarWidth(), 8);
}
