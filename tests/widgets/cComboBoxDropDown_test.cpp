#include "widgets/cComboBoxDropDown.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/cComboBoxFixture.h"
#include "widgets/cButton.h"

using namespace orvex;
using orvex_test::ComboTest;

namespace {

const int LeftButton = cInputCode::LeftButton;

std::vector<int> g_Chosen;  // what the free lists reported
void Record(int index) { g_Chosen.push_back(index); }

class DropDownTest : public ComboTest {
protected:
    cTheme* savedStandard = nullptr;

    void SetUp() override {
        ComboTest::SetUp();
        g_Chosen.clear();
        savedStandard = cTheme::WindowsStandard;
        cTheme::WindowsStandard = &theme;  // a free list takes the standard theme
    }
    void TearDown() override {
        ComboTest::TearDown();
        cTheme::WindowsStandard = savedStandard;
    }
    // A registered free list opened with the mouse at (x, y).
    cComboBoxDropDown* OpenFree(int count, int selected, float x, float y) {
        MoveTo(x, y);
        auto* list = new cComboBoxDropDown(Record, orvex_test::NumberedItems(count), selected);
        cWidgets::AddWidget(list, 4);
        Step();
        return list;
    }
    void Wheel(int notches) {
        for (int i = 0; i < (notches < 0 ? -notches : notches); i++) {
            int code = notches < 0 ? cInputCode::WheelDown : cInputCode::WheelUp;
            Queue(cInputEvent::NewWheel(code, notches < 0 ? -1.0f : 1.0f, mouse));
            Step();
        }
    }
};

}  // namespace

// The box spans x 100..177, y 379..400 (its anchor with no hot growth); a
// row is 16 pixels, the border 1, so n rows are 2 + 16n high.
TEST_F(DropDownTest, PlacementAgainstTheViewport) {
    struct Case {
        const char* what;
        int items;
        cRect viewport;
        cRect bounds;
        int rows;
        bool scrollBar;
    } const cases[] = {
        {"room for all: 8 rows and a scroll bar", 20, cRect(0, 0, 640, 480), cRect(100, 249, 177, 379), 8, true},
        {"few items: no scroll bar", 3, cRect(0, 0, 640, 480), cRect(100, 329, 177, 379), 3, false},
        {"no items: one empty row", 0, cRect(0, 0, 640, 480), cRect(100, 361, 128, 379), 0, false},
        {"room for 4 below, less above: 4 below", 20, cRect(0, 313, 640, 450), cRect(100, 313, 177, 379), 4, true},
        {"2 rows either side: 3 below, overflowing", 20, cRect(0, 345, 640, 434), cRect(100, 329, 177, 379), 3, true},
        {"more room above where 8 fit: above", 20, cRect(0, 300, 640, 700), cRect(100, 400, 177, 530), 8, true},
        {"above with room for 6", 20, cRect(0, 300, 640, 500), cRect(100, 400, 177, 498), 6, true},
        {"past the right edge: moved left", 20, cRect(0, 0, 150, 480), cRect(73, 249, 150, 379), 8, true},
        {"wider than the viewport: at its left edge", 20, cRect(120, 0, 160, 480), cRect(120, 249, 197, 379), 8, true},
    };
    for (const Case& c : cases) {
        cComboBox* combo = MakeCombo(c.items);
        viewer.Viewport = c.viewport;
        cComboBoxDropDown list(combo);
        EXPECT_EQ(list.Bounds, c.bounds) << c.what;
        EXPECT_EQ(list.Rows, c.rows) << c.what;
        EXPECT_EQ(list.VScrollBar, c.scrollBar) << c.what;
        EXPECT_EQ(list.ClientArea, cRect(c.bounds.Left + 1, c.bounds.Top + 1, c.bounds.Right - 1, c.bounds.Bottom - 1));
        EXPECT_EQ(list.ItemWidth, c.bounds.Width() - 2 - (c.scrollBar ? 16 : 0)) << c.what;
        cWidgets::FreeWidget(combo, true);
    }
}

TEST_F(DropDownTest, RowsFollowTheScrollAndOneWheelNotchScrollsOneRow) {
    cComboBox* combo = MakeCombo(20);
    value = 0;
    ClickAt(138, 390);  // opens in the standard capture mode
    cComboBoxDropDown* list = ListOf(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemRects[0], cRect(101, 362, 160, 378));
    EXPECT_EQ(list->ItemRects[7], cRect(101, 250, 160, 266));
    EXPECT_TRUE(list->ItemRects[8].IsEmpty());

    MoveTo(400, 100);  // the wheel works anywhere
    Wheel(-1);
    EXPECT_EQ(list->RelClient.Bottom, 16);
    EXPECT_EQ(list->FirstRow, 1);
    EXPECT_EQ(list->LastRow, 8);
    EXPECT_TRUE(list->ItemRects[0].IsEmpty());
    EXPECT_EQ(list->ItemRects[1], cRect(101, 362, 160, 378));
    Wheel(-30);
    EXPECT_EQ(list->FirstRow, 12) << "stops at the last full row";
    EXPECT_EQ(list->LastRow, 19);
    Wheel(2);
    EXPECT_EQ(list->FirstRow, 10);
}

// The list scrolls at the start of its render and draws its scroll bar after
// itself: held on its down arrow with no repeat interval, it steps one row a
// frame once the delay is over, not two.
TEST_F(DropDownTest, HeldArrowStepsOnceAFrame) {
    theme.ScrollRepeatIntervalSec = 0;
    cComboBox* combo = MakeCombo(20);
    ClickAt(138, 390);
    cComboBoxDropDown* list = ListOf(combo);
    ASSERT_TRUE(list && list->VScrolling);
    const cRect& down = list->ArrowRects[1];
    MoveTo((down.Left + down.Right) / 2, (down.Top + down.Bottom) / 2);
    Down(LeftButton);
    EXPECT_EQ(list->FirstRow, 1);
    const double frames[][2] = {{0.3, 1}, {0.11, 2}, {0.001, 3}, {0.001, 4}};  // seconds, first row
    for (const auto& f : frames) {
        Frame(f[0]);
        cWidgets::Render(4);
        EXPECT_EQ(list->FirstRow, int(f[1])) << f[0];
    }
    Up(LeftButton);
    EXPECT_FALSE(cWidgets::IsCaptured(list));
}

TEST_F(DropDownTest, HoverMovesTheHighlightAndOnlyDrawnRowsAreMarked) {
    cComboBox* combo = MakeCombo(20);
    value = 1;
    ClickAt(138, 390);
    cComboBoxDropDown* list = ListOf(combo);
    auto lastList = [&] { return DrawsOf(cTheme::Parts::DropDownList).back(); };
    EXPECT_EQ(lastList().Selected, 1);
    cVec2 row = RowCentre(list, 4);
    MoveTo(row.x, row.y);
    EXPECT_EQ(list->Highlight, 4);
    EXPECT_EQ(lastList().Selected, 4);
    Step();  // the part under the mouse is taken at the start of a frame
    EXPECT_EQ(lastList().Hot, 1) << "a list opened by mouse lights the bar under it";

    MoveTo(400, 100);
    Wheel(-6);  // rows 6..13: the highlight scrolled out of view
    EXPECT_EQ(list->Highlight, 4);
    EXPECT_EQ(lastList().Selected, -1);
    EXPECT_EQ(lastList().Items.Count(), 8);
    EXPECT_STREQ(lastList().Items[0].Ptr(), "Item 06");
}

// Outside the list a press cancels; it goes on to the widget under it only
// when the list does not count the whole form as its own.
TEST_F(DropDownTest, PressOutsideCancelsAndReachesTheWidgetBelowOnlyOutsideTheForm) {
    for (bool inForm : {false, true}) {
        theme.DropDownInForm = inForm;
        cComboBox* combo = MakeCombo(20);
        auto* button = Add(new cButton(form, "Below", 480, -380, 0, true, true));  // x 480..555, y 77..100
        value = 5;
        ClickAt(138, 390);
        cComboBoxDropDown* list = ListOf(combo);
        ASSERT_TRUE(combo->Open && list);
        MoveTo(500, 90);
        Down(LeftButton);
        EXPECT_FALSE(list->Visible) << inForm;
        EXPECT_FALSE(combo->Open);
        EXPECT_EQ(cWidgets::IsCaptured(button), !inForm) << inForm;
        Up(LeftButton);
        EXPECT_EQ(value, 5);
        cWidgets::FreeWidget(button, true);
        cWidgets::FreeWidget(combo, true);
    }
}

// A press on the list's border, between no rows, cancels too.
TEST_F(DropDownTest, PressOnTheBorderCancels) {
    cComboBox* combo = MakeCombo(20);
    value = 5;
    ClickAt(138, 390);
    cComboBoxDropDown* list = ListOf(combo);
    ClickAt(list->Bounds.Left, list->Bounds.Top);
    EXPECT_FALSE(IsListShown(combo->DropDownId));
    EXPECT_FALSE(combo->Open);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(Messages(), 0);
}

TEST_F(DropDownTest, FreeListReportsTheChoiceOrMinusOne) {
    // At the mouse: 77 wide, 5 rows below (room 300 below, 180 above).
    cComboBoxDropDown* list = OpenFree(5, 1, 300, 300);
    EXPECT_EQ(list->Bounds, cRect(300, 218, 377, 300));
    EXPECT_EQ(list->Highlight, 1);
    cVec2 row = RowCentre(list, 3);
    ClickAt(row.x, row.y);
    EXPECT_EQ(g_Chosen, std::vector<int>{3});
    EXPECT_FALSE(list->Visible);

    list = OpenFree(5, 1, 300, 300);
    Press(cInputCode::Esc);
    list = OpenFree(5, 1, 300, 300);
    ClickAt(600, 450);  // outside
    list = OpenFree(5, 9, 300, 300);  // a selection outside the items
    EXPECT_EQ(list->Highlight, -1);
    Press(cInputCode::Tab);
    EXPECT_EQ(g_Chosen, (std::vector<int>{3, -1, -1, -1}));
}

TEST_F(DropDownTest, FreeListShowsAllItemsThatFitAndTakesEveryHover) {
    cComboBoxDropDown* list = OpenFree(20, 0, 300, 300);
    EXPECT_EQ(list->Rows, 18) << "room below for 18 rows of 16 plus the border; no cap of 8";
    EXPECT_TRUE(list->VScrollBar);
    EXPECT_TRUE(list->IsHot(false));
    MoveTo(10, 10);
    EXPECT_TRUE(list->IsHot(false)) << "even away from it";
}
