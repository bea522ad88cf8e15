/*
 * Tool bar layout and scrolling, exercised on a fixture form whose tool bar holds a given number
 * of 100-wide rows. The bar places visible items left to right from its strip's left end, shifted
 * by ScrollOffset, which stays between MinScrollOffset (strip width minus the items' total, or 0
 * when they fit) and 0. Middle-button drags capture the bar and scroll it, widening the form moves
 * the offset back toward 0, and tab focus scrolls the focused item into view. Each test builds
 * first, then drives input through the fixture's Drag, Key, MoveTo and Button.
 */
#include "widgets/cToolBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/FormFixture.h"

using namespace orvex;
using orvex_test::AddRow;
using orvex_test::Row;

namespace {

// A form at (100, 300)-(500, 600): its strip runs from x 106 to 494 (388
// wide) between y 545 and 575; items are 100 wide.
class ToolBarTest : public orvex_test::FormFixture {
protected:
    cForm* form = nullptr;
    cToolBar* bar = nullptr;
    std::vector<Row*> items;

    // Builds the form and bar, adds count rows, then runs two frames before anything is checked.
    void Build(int count) {
        form = NewForm(cRect(100, 300, 500, 600));
        bar = new cToolBar(form, true, true);
        form->SetToolBar(bar);
        for (int i = 0; i < count; i++) items.push_back(AddRow(bar));
        Frames(2);
    }
    float LastItemRight() const { return items.back()->Bounds.Right; }
};

TEST_F(ToolBarTest, LaysItemsOutLeftToRightOnItsCentreLine) {
    Build(3);
    EXPECT_EQ(bar->Bounds, cRect(106, 545, 494, 575));
    // NextX is where the next item would go: three items of 100 give 300.
    EXPECT_EQ(bar->NextX, 300);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(items[i]->Align, 4);
        // Align 4 with y -15 puts each item on the middle line of the 30-high strip.
        EXPECT_EQ(items[i]->Pos, cVec2(100.0f * i, -15));
    }
    items[1]->Visible = false;
    Frame();
    EXPECT_EQ(items[2]->Pos.x, 100) << "hidden items take no room";
}

TEST_F(ToolBarTest, FittingItemsNeverScroll) {
    Build(3);
    Drag(cInputCode::MiddleButton, 300, 560, 100, 560);
    EXPECT_EQ(bar->ScrollOffset, 0);
    EXPECT_EQ(bar->MinScrollOffset, 0);
    EXPECT_FALSE(cWidgets::IsCaptured(bar));
}

TEST_F(ToolBarTest, MiddleDragStopsAtBothEnds) {
    Build(6);
    // Six items need 600 against a 388-wide strip, so the bar can scroll back 212.
    EXPECT_EQ(bar->MinScrollOffset, 388 - 600);
    Drag(cInputCode::MiddleButton, 300, 560, 600, 560);
    EXPECT_EQ(bar->ScrollOffset, 0);
    MoveTo(400, 560);
    Button(cInputCode::MiddleButton, true, 400, 560);
    EXPECT_TRUE(cWidgets::IsCaptured(bar));
    MoveTo(-300, 560);
    // The 700-pixel drag is clamped at -212.
    EXPECT_EQ(bar->ScrollOffset, -212);
    Button(cInputCode::MiddleButton, false, -300, 560);
    EXPECT_FALSE(cWidgets::IsCaptured(bar));
    EXPECT_EQ(LastItemRight(), 494) << "the last item ends at the strip's end";
}

TEST_F(ToolBarTest, WideningPullsScrolledItemsBack) {
    Build(6);
    Drag(cInputCode::MiddleButton, 400, 560, -300, 560);
    ASSERT_EQ(bar->ScrollOffset, -212);
    Drag(cInputCode::LeftButton, 486, 314, 686, 314);  // the size grip: 200 wider
    // At 588 wide the strip is short by only 12, so -212 becomes -12 and the last item ends at 106
    // + 600 - 12 = 694.
    EXPECT_EQ(bar->ScrollOffset, -12);
    EXPECT_EQ(LastItemRight(), 694);
    Drag(cInputCode::LeftButton, 686, 314, 886, 314);
    EXPECT_EQ(bar->ScrollOffset, 0);
}

// Tab through the strip: each item is scrolled into view with the 10-pixel
// margin, but never past an end (the margin alone would leave -222, then 10).
TEST_F(ToolBarTest, TabScrollsTheFocusedItemIntoViewWithinTheEnds) {
    Build(6);
    // Item 3 ends at 400, or 410 with the margin, so the bar scrolls by 410 - 388 = 22. Item 5
    // would need 222 but stops at 212, and the wrap back to item 0 returns the offset to 0.
    const float offsets[] = {0, 0, 0, -22, -122, -212, 0};
    for (int i = 0; i < 7; i++) {
        Key(cInputCode::Tab);
        EXPECT_EQ(form->Focus, items[i % 6]) << i;
        EXPECT_EQ(bar->ScrollOffset, offsets[i]) << i;
    }
}

}  // namespace
