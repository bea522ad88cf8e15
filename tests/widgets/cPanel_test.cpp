#include "widgets/cPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/cMath.h"
#include "tests/widgets/FormFixture.h"

using namespace orvex;
using orvex_test::AddRow;
using orvex_test::Row;

namespace {

// Keeps the notifications that climb to it.
struct NotedForm : cForm {
    std::vector<int> Codes;
    NotedForm(const cRect& rect, const cTheme* theme) : cForm(nullptr, "Noted", rect, theme) {}
    void MsgProc(int, int code, const void*, const void*) override { Codes.push_back(code); }
};

// A form at (10, 0)-(1010, 760) whose client is 988 wide from x 16, with
// content as wide as the client. Tree:
//   top (level 1, no title): rowA, sub, closed
//   sub (level 2): rowB, deep
//   deep (level 3): rowC
//   closed (level 2, collapsed): rowD
class PanelTest : public orvex_test::FormFixture {
protected:
    NotedForm* form = nullptr;
    cPanel *top = nullptr, *sub = nullptr, *deep = nullptr, *closed = nullptr;
    Row *rowA = nullptr, *rowB = nullptr, *rowC = nullptr, *rowD = nullptr;

    void SetUp() override {
        FormFixture::SetUp();
        form = new NotedForm(cRect(10, 0, 1010, 760), &theme);
        form->FixedContentWidth = true;
        cWidgets::AddWidget(form, 3);
        top = AddPanel(form, "top");
        rowA = AddRow(top);
        sub = AddPanel(top, "sub");
        rowB = AddRow(sub);
        deep = AddPanel(sub, "deep");
        rowC = AddRow(deep);
        closed = AddPanel(top, "closed");
        rowD = AddRow(closed);
        sub->Expanded = deep->Expanded = true;  // titled panels start collapsed
        Frames(8);  // each level settles a frame after the one inside it
    }
    static cPanel* AddPanel(cWnd* parent, const char* caption) {
        auto* panel = new cPanel(parent, caption, true, true);
        parent->AddChild(panel);
        return panel;
    }
    void ClickTitle(cPanel* p) { Click(p->Bounds.Left + 50, p->Bounds.Bottom - 10); }
};

TEST_F(PanelTest, TopLevelsHaveNoTitleAndNeverTakeFocus) {
    cPanel alone(nullptr, "alone", true, true);
    for (cPanel* p : {&alone, top}) {
        EXPECT_TRUE(p->NoHeader) << p->Caption.Ptr();
        EXPECT_TRUE(p->Expanded);
        EXPECT_FALSE(p->GetTabStop());
    }
    theme.FocusFollowsMouse = true;
    MoveTo(top->Bounds.Left + 50, top->Bounds.Bottom - 5);
    Click(top->Bounds.Left + 50, top->Bounds.Bottom - 5);
    EXPECT_EQ(form->Focus, nullptr);
    EXPECT_TRUE(top->Expanded);
    MoveTo(sub->Bounds.Left + 50, sub->Bounds.Bottom - 10);
    Frame();  // the hot search sees the mouse as the last frame left it
    EXPECT_EQ(form->Focus, sub) << "a titled panel follows the mouse";
}

// Heights worked by hand: rows are 21 high, spacing and row gaps 10, titles
// 20. deep: 20 + 31 + 10 = 61; sub: rowB at -10, deep at -41, so
// 20 + 41 + 61 = 122; closed: 20; top: rowA at -10, sub at -41, closed
// touching sub at -163, so 163 + 20 = 183.
TEST_F(PanelTest, RowsKeepTheirGapsAndPanelsTouch) {
    EXPECT_EQ(deep->RelBounds.Height(), 61);
    EXPECT_EQ(sub->RelBounds.Height(), 122);
    EXPECT_EQ(closed->RelBounds.Height(), 20);
    EXPECT_EQ(top->RelBounds.Height(), 183);
    EXPECT_EQ(rowA->Pos.y, -10);
    EXPECT_EQ(sub->Pos.y, -41);
    EXPECT_EQ(closed->Pos.y, -163);
    EXPECT_EQ(sub->Bounds.Top, closed->Bounds.Bottom) << "consecutive panels touch";
    EXPECT_EQ(rowA->Bounds.Top - sub->Bounds.Bottom, 10);
    EXPECT_TRUE(closed->ClientArea.IsEmpty());
    EXPECT_TRUE(closed->ChildClip.IsEmpty());
    EXPECT_EQ(sub->ClientArea, cRect(sub->Bounds.Left + 2, sub->Bounds.Top + 2, sub->Bounds.Right - 2,
                                     sub->Bounds.Bottom - 18));
}

// max(185, floor(185 / 491 * 988 + 0.5)) = 372 from the content's left edge,
// less 2 per level below the first, which each level's indent gives back.
TEST_F(PanelTest, ValueColumnsLineUpAcrossNesting) {
    float left = form->Content.Left;
    EXPECT_EQ(rowA->Pos.x, 372);
    EXPECT_EQ(rowB->Pos.x, 370);
    EXPECT_EQ(rowC->Pos.x, 368);
    for (Row* row : {rowA, rowB, rowC}) EXPECT_EQ(row->Bounds.Left, left + 372);
}

TEST_F(PanelTest, ValueColumnKeepsTheCaptionColumnAtLeast) {
    struct Case {
        float caption, control, x;
    } const cases[] = {
        {700, 306, 700},   // the share, 700 / 1006 * 988, rounds to 688
        {185, 5000, 185},  // 35
        {600, 306, 654},   // the share wins
    };
    for (const Case& c : cases) {
        theme.PanelCaptionColumn = c.caption;
        theme.PanelControlColumn = c.control;
        Frame();
        EXPECT_EQ(rowA->Pos.x, c.x) << c.caption;
    }
}

TEST_F(PanelTest, TitleClickTogglesAndNotifiesTheParentChain) {
    ClickTitle(closed);
    EXPECT_TRUE(closed->Expanded);
    EXPECT_EQ(form->Codes, std::vector<int>{cWnd::Msgs::PanelToggled});
    EXPECT_EQ(form->Focus, closed);
    Frames(2);
    EXPECT_EQ(closed->RelBounds.Height(), 20 + 31 + 10);
    ClickTitle(closed);
    EXPECT_FALSE(closed->Expanded);
    closed->SetSimple(true);
    EXPECT_TRUE(closed->Expanded);
    ClickTitle(closed);
    EXPECT_TRUE(closed->Expanded) << "a simple panel stays open";
    EXPECT_EQ(form->Codes.size(), 2u);
}

TEST_F(PanelTest, KeysToggleOnlyTheFocusedPanel) {
    Frame(cInputEvent::NewKey(cInputCode::Space, true));
    Frame(cInputEvent::NewKey(cInputCode::Space, false));
    EXPECT_FALSE(closed->Expanded);
    form->SetFocus(closed);
    Frame(cInputEvent::NewKey(cInputCode::Space, true));
    Frame(cInputEvent::NewKey(cInputCode::Space, false));
    EXPECT_TRUE(closed->Expanded);
    EXPECT_FALSE(cWidgets::IsCaptured(closed));
}

TEST_F(PanelTest, PressAnywhereTogglesOnAReleaseOverTheTitleOnly) {
    theme.PanelPressAnywhere = true;
    float x = closed->Bounds.Left + 50, y = closed->Bounds.Bottom - 10;
    Drag(cInputCode::LeftButton, x, y, x, y - 200);
    EXPECT_FALSE(closed->Expanded);
    EXPECT_TRUE(form->Codes.empty());
    MoveTo(x, y);
    Button(cInputCode::LeftButton, true, x, y);
    EXPECT_FALSE(closed->Expanded) << "not yet on the press";
    Button(cInputCode::LeftButton, false, x, y);
    EXPECT_TRUE(closed->Expanded);
    EXPECT_EQ(form->Codes.size(), 1u);
}

TEST_F(PanelTest, TabSkipsWhatACollapsedPanelHolds) {
    std::vector<cWnd*> order;
    for (int i = 0; i < 6; i++) {
        Key(cInputCode::Tab);
        order.push_back(form->Focus);
    }
    EXPECT_EQ(order, (std::vector<cWnd*>{rowA, sub, rowB, deep, rowC, closed}));
}

// sub's title box is 984 wide: a zoom of 2 grows it by 2 on each side, to
// the edges of its parent's clip.
TEST_F(PanelTest, HoveredTitleZoomsAndAPressDropsTheZoom) {
    theme.PanelHotGrow = 2;
    theme.PanelHotRate = cMath::FloatMaxValue;
    float x = sub->Bounds.Left + 50, y = sub->Bounds.Bottom - 10;
    EXPECT_EQ(sub->HeaderHot.Width(), 984);
    MoveTo(x, y);
    Frames(2);
    EXPECT_EQ(sub->ZoomTend, 2);
    EXPECT_FLOAT_EQ(sub->HeaderHot.Left, 16);
    EXPECT_FLOAT_EQ(sub->HeaderHot.Right, 1004);
    Button(cInputCode::LeftButton, true, x, y);
    EXPECT_EQ(sub->ZoomTend, 0);
    EXPECT_EQ(sub->HeaderHot.Width(), 984);
    Button(cInputCode::LeftButton, false, x, y);
    EXPECT_EQ(sub->ZoomTend, 2);
}

TEST_F(PanelTest, DrawsItsTitleThroughTheTheme) {
    theme.Draws.clear();
    Frame();
    const cTheme::DrawArgs* d = nullptr;
    int panels = 0;
    for (const auto& a : theme.Draws)
        if (a.Part == cTheme::Parts::Panel) {
            panels++;
            if (a.Text == "closed") d = &a;
        }
    EXPECT_EQ(panels, 3) << "the top panel draws no title";
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Rect, closed->Bounds);
    EXPECT_EQ(d->CaptionRect, cRect(closed->Bounds.Left + 2, closed->Bounds.Top + 2, closed->Bounds.Right - 2,
                                    closed->Bounds.Bottom - 2));
    EXPECT_FALSE(d->Expanded);
    EXPECT_EQ(d->ClipRect, top->ChildClip);
}

}  // namespace
