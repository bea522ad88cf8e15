#include "widgets/cForm.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/FormFixture.h"
#include "widgets/cToolBar.h"

using namespace orvex;
using orvex_test::AddRow;
using orvex_test::Row;

namespace {

// Standard metrics: probes 200 x 180, minimized 160 x 26, sizing border 4,
// caption from 22 to 4 below the upper edge, close button 16 x 14 with its
// right-upper corner 6 in from the right-upper corner, minimize 40 in.
class FormTest : public orvex_test::FormFixture {
protected:
    static constexpr float kLeft = 100, kLower = 300, kRight = 500, kUpper = 600;
    const cRect kRect = cRect(kLeft, kLower, kRight, kUpper);
    static constexpr float kCaptionY = kUpper - 13;
    static constexpr float kCloseX = kRight - 14, kMinimizeX = kRight - 48;

    std::vector<int> LastFrameParts() {
        theme.Draws.clear();
        Frame();
        return DrawnParts();
    }
};

/* ==== activation ==== */

TEST_F(FormTest, NewestFormIsActiveAndAClickRaisesAnOlderOne) {
    cForm* a = NewForm(kRect, "A");
    cForm* b = NewForm(cRect(300, 100, 700, 400), "B");
    Frame();
    EXPECT_TRUE(b->IsActive());
    EXPECT_FALSE(a->IsActive());

    Click(150, 500);  // inside A only
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    ASSERT_EQ(cForm::s_Forms.Count(), 2);
    EXPECT_EQ(cForm::s_Forms.Last(), a);
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Last(), cWidgets::GetWidgetID(a) & 0xFFFF) << "raised in its layer";
}

TEST_F(FormTest, ChildFormIsActiveWhenLastChildOfAnActiveParent) {
    cForm* parent = NewForm(kRect);
    auto* first = new cForm(parent, "first", cRect(0, 0, 200, 180), &theme);
    auto* second = new cForm(parent, "second", cRect(0, 0, 200, 180), &theme);
    parent->AddChild(first);
    parent->AddChild(second);
    EXPECT_TRUE(second->IsActive());
    first->Activate();
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    NewForm(cRect(0, 0, 300, 300));  // a newer top-level form takes over
    EXPECT_FALSE(first->IsActive());
}

/* ==== docking ==== */

// Worked by hand from the docking rule: both corner probes dock right and
// middle (offsets x -124 and -20); the right docking band is W/4 - 50 wide.
TEST_F(FormTest, RightDockedFormKeepsItsDistanceUntilItsRegionEnds) {
    cForm* form = NewForm(cRect(700, 300, 1004, 600));
    Frame();
    ASSERT_EQ(form->NormalAligns[0], 6);
    ASSERT_EQ(form->NormalAligns[1], 6);
    struct Case {
        float viewportWidth, left, right;
    } const cases[] = {
        {1024, 700, 1004},
        {800, 476, 780},  // both offsets fit: same distance, same width
        {600, 300, 580},  // the left-upper probe meets its band's end
        {260, 45, 245},   // both do: 15 from the edge
        {200, 0, 200},    // bands of no width
    };
    for (const Case& c : cases) {
        Viewport().Right = c.viewportWidth;
        Frame();
        EXPECT_EQ(form->Bounds, cRect(c.left, 300, c.right, 600)) << c.viewportWidth;
    }
}

TEST_F(FormTest, DegenerateReferencesKeepBoundsFinite) {
    cForm* form = NewForm(kRect);
    Frame();
    for (cRect viewport : {cRect(0, 0, 100, 80), cRect(0, 0, 0, 0), cRect(0, 0, 50, 1000)}) {
        Viewport() = viewport;
        Frame();
        EXPECT_TRUE(std::isfinite(form->Bounds.Left) && std::isfinite(form->Bounds.Bottom));
        EXPECT_GE(form->Bounds.Width(), 200);
        EXPECT_GE(form->Bounds.Height(), 180);
    }
    Viewport() = cRect(0, 0, 1024, 768);
}

TEST_F(FormTest, SizingPastTheOppositeBorderKeepsTheSmallestSize) {
    cForm* form = NewForm(kRect);
    Frame();
    Drag(cInputCode::LeftButton, kLeft + 1, 450, 800, 450);  // left border far past the right one
    EXPECT_EQ(form->Bounds, cRect(kRight - 200, kLower, kRight, kUpper));
    Drag(cInputCode::LeftButton, kRight - 1, 450, 0, 450);  // right border past the left one
    EXPECT_EQ(form->Bounds, cRect(kRight - 200, kLower, kRight, kUpper));
}

TEST_F(FormTest, CaptionAndSizeGripDrags) {
    cForm* form = NewForm(kRect);
    Frame();
    MoveTo(300, kCaptionY);
    Button(cInputCode::LeftButton, true, 300, kCaptionY);
    MoveTo(350, kCaptionY - 40);
    EXPECT_EQ(form->Bounds, cRect(150, 260, 550, 560));
    EXPECT_EQ(form->GetCurAlpha(), theme.DragAlpha);
    int ghosts = 0;
    for (int part : DrawnParts()) ghosts += part == cTheme::Parts::FormGhost;
    EXPECT_GE(ghosts, 2) << "both docking regions show while the caption moves";
    Button(cInputCode::LeftButton, false, 350, kCaptionY - 40);
    EXPECT_EQ(form->GetCurAlpha(), 1);

    // The grip: 20 x 20, its right-lower corner 4 in from the form's.
    Drag(cInputCode::LeftButton, 540, 270, 640, 170);
    EXPECT_EQ(form->Bounds, cRect(150, 160, 650, 560));
}

/* ==== states ==== */

TEST_F(FormTest, CaptionDoubleClickMaximizesAndAMaximizedCaptionDoesNotDrag) {
    cForm* form = NewForm(kRect);
    Frame();
    Click(300, kCaptionY, true);
    EXPECT_EQ(form->GetFormState(), cForm::States::Maximized);
    EXPECT_EQ(form->Bounds, cRect(-4, -4, 1028, 772));
    Drag(cInputCode::LeftButton, 300, 759, 500, 500);
    EXPECT_EQ(form->Bounds, cRect(-4, -4, 1028, 772));
    Click(300, 759, true);
    EXPECT_EQ(form->GetFormState(), cForm::States::Normal);
    EXPECT_EQ(form->Bounds, kRect);
}

TEST_F(FormTest, MinimizedFormIsACaptionAtTheOldRightUpperCorner) {
    cForm* form = NewForm(kRect);
    Frame();
    Click(kMinimizeX, kCaptionY);
    EXPECT_EQ(form->GetFormState(), cForm::States::Minimized);
    EXPECT_EQ(form->Bounds, cRect(kRight - 160, kUpper - 26, kRight, kUpper));
    EXPECT_TRUE(form->ClientArea.IsEmpty());
    EXPECT_TRUE(form->SizeGripRect.IsEmpty());
    std::vector<int> parts = LastFrameParts();
    EXPECT_EQ(parts, (std::vector<int>{13, 17, 22, 15, 20, 19})) << "no client, grip or scroll bars";

    Click(kMinimizeX, kCaptionY);  // the restore button stands where minimize stood
    EXPECT_EQ(form->GetFormState(), cForm::States::Normal);
    EXPECT_EQ(form->Bounds, kRect);
}

// Minimized at (340, 574)-(500, 600) it docks to the upper middle; dragged
// 500 to the right it passes the point where the right edge is nearer than
// the centre and docks there, 24 from the edge, which it then follows.
TEST_F(FormTest, DraggedMinimizedFormRedocksAndFollowsItsNewEdge) {
    cForm* form = NewForm(kRect);
    Frame();
    form->Minimize();
    ASSERT_EQ(form->MinAlign, 1);
    Drag(cInputCode::LeftButton, 360, kCaptionY, 860, kCaptionY);
    EXPECT_EQ(form->MinAlign, 2);
    EXPECT_EQ(form->MinOffset, cVec2(-24, -168));
    EXPECT_EQ(form->Bounds, cRect(840, 574, 1000, 600));
    EXPECT_NE(LastDraw(cTheme::Parts::FormGhost), nullptr) << "its docking band shows while it moves";
    Viewport().Right = 800;
    Frame();
    EXPECT_EQ(form->Bounds, cRect(616, 574, 776, 600));
}

TEST_F(FormTest, DrawnPartsOfNormalAndMaximizedForms) {
    cForm* form = NewForm(kRect);
    form->SetToolBar(new cToolBar(form, true, true));
    std::vector<int> parts = LastFrameParts();
    ASSERT_GE(parts.size(), 8u);
    EXPECT_EQ(std::vector<int>(parts.begin(), parts.begin() + 8), (std::vector<int>{13, 17, 22, 15, 18, 19, 16, 14}));
    EXPECT_TRUE(LastDraw(13)->HasToolBar);
    EXPECT_EQ(LastDraw(22)->Text, "Form");
    EXPECT_EQ(LastDraw(16)->Rect, cRect(106, 326, 494, 541)) << "client below the tool bar";

    form->Maximize();
    parts = LastFrameParts();
    EXPECT_EQ(std::vector<int>(parts.begin(), parts.begin() + 7), (std::vector<int>{13, 17, 22, 15, 18, 21, 16}));
    for (int part : parts) EXPECT_NE(part, cTheme::Parts::FormSizeGrip);
}

TEST_F(FormTest, ButtonsActOnlyWhenReleasedOverThemselves) {
    cForm* form = NewForm(kRect);
    Frame();
    MoveTo(kCloseX, kCaptionY);
    Button(cInputCode::LeftButton, true, kCloseX, kCaptionY);
    MoveTo(kMinimizeX, kCaptionY);
    Button(cInputCode::LeftButton, false, kMinimizeX, kCaptionY);
    EXPECT_FALSE(form->IsDead());
    EXPECT_EQ(form->GetFormState(), cForm::States::Normal);

    Click(kCloseX, kCaptionY);
    EXPECT_TRUE(form->IsDead());
    EXPECT_FALSE(form->IsActive());
    Frame();  // the registry frees the dead
    EXPECT_EQ(cForm::s_Forms.Count(), 0);
}

TEST_F(FormTest, FadesInThroughItsVisibleTend) {
    theme.VisibleRate = 2;
    NewForm(kRect);
    Frame(nullptr, 0.25);
    EXPECT_FLOAT_EQ(LastDraw(13)->VisibleTend, 0.5f);
    Frame(nullptr, 0.25);
    EXPECT_FLOAT_EQ(LastDraw(13)->VisibleTend, 1.0f);
}

// A closed child form must leave nothing of itself in its parent, nor point
// at a parent that may die first (the sanitizer build reads freed memory
// otherwise).
TEST_F(FormTest, ClosedChildFormOutlivesItsParentSafely) {
    cForm* parent = NewForm(kRect);
    auto* child = new cForm(parent, "child", cRect(0, 0, 200, 180), &theme);
    parent->AddChild(child);
    Row* row = AddRow(child);
    parent->SetFocus(child);
    child->SetFocus(row);
    child->Close();
    EXPECT_EQ(parent->Children.IndexOf(child), -1);
    EXPECT_EQ(child->Parent, nullptr);
    EXPECT_EQ(parent->Focus, nullptr);
    cWidgets::FreeWidget(parent, true);
    Frame();  // frees the dead child and its row
    EXPECT_EQ(cWidgets::GetWidgetID(child), -1);
}

/* ==== tab order and scrolling ==== */

TEST_F(FormTest, TabWrapsOnlyWhenTheThemeAllowsAndUpGoesBack) {
    struct Case {
        bool wraps;
        std::vector<int> keys;
        std::vector<int> focused;  // index of the focused row after each key; -1 none
    };
    const int tab = cInputCode::Tab, up = cInputCode::Up;
    const Case cases[] = {
        {true, {tab, tab, tab, up, up}, {0, 2, 0, 2, 0}},
        {false, {tab, tab, tab, up, up, up}, {0, 2, 2, 0, 0, 0}},
        {false, {up}, {2}},  // nothing focused: back from the end
    };
    for (const Case& c : cases) {
        Reset();
        theme.TabActivates = c.wraps;
        cForm* form = NewForm(kRect);
        Row* rows[3] = {AddRow(form), AddRow(form), AddRow(form)};
        rows[1]->Enabled = false;  // skipped
        Frame();
        for (size_t i = 0; i < c.keys.size(); i++) {
            Key(c.keys[i]);
            int focused = -1;
            for (int k = 0; k < 3; k++)
                if (form->Focus == rows[k]) focused = k;
            EXPECT_EQ(focused, c.focused[i]) << "wraps " << c.wraps << " key " << i;
        }
    }
}

TEST_F(FormTest, KeysReachOnlyTheActiveNormalForm) {
    cForm* a = NewForm(kRect);
    Row* row = AddRow(a);
    NewForm(cRect(600, 100, 900, 400));
    Frame();
    Key(cInputCode::Tab);
    EXPECT_EQ(a->Focus, nullptr) << "inactive";
    a->Activate();
    a->Minimize();
    Key(cInputCode::Tab);
    EXPECT_EQ(a->Focus, nullptr) << "minimized";
    a->Minimize();
    Key(cInputCode::Tab);
    EXPECT_EQ(a->Focus, row);
}

// A row 5000 high under a client 249 high. Held on the down arrow (16 a
// step) or on the page area below the thumb (the client's height a step),
// the form steps at once, again after the delay (0.4 s), then once an
// interval (0.06 s). With an interval of 0 it steps once a frame: it scrolls
// once a render, not twice.
TEST_F(FormTest, HeldArrowsAndPageAreasRepeatAfterTheDelayThenOnceAnInterval) {
    struct Step {
        double seconds;  // frame length
        int steps;       // taken by the end of the frame
    };
    struct Case {
        const char* what;
        bool page;
        float interval;
        std::vector<Step> frames;
    } const cases[] = {
        {"arrow", false, 0.06f, {{0.38, 1}, {0.03, 2}, {0.04, 2}, {0.03, 3}, {0.061, 4}}},
        {"page", true, 0.06f, {{0.38, 1}, {0.03, 2}, {0.04, 2}, {0.03, 3}}},
        {"arrow, no interval", false, 0, {{0.41, 2}, {0.001, 3}, {0.001, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theme.ScrollRepeatIntervalSec = c.interval;
        cForm* form = NewForm(kRect);
        AddRow(form)->H = 5000;
        Frames(2);  // the second layout sees the scroll bar
        ASSERT_TRUE(form->VScrolling);
        const cRect& down = form->ArrowRects[1];
        const cRect& page = form->PageRects[1];
        const float x = (down.Left + down.Right) / 2;
        const float y = c.page ? page.Top + 2 : (down.Top + down.Bottom) / 2;  // just above the arrow
        const float step = c.page ? form->Client.Height() : 16;
        MoveTo(x, y);
        Button(cInputCode::LeftButton, true, x, y);
        EXPECT_EQ(form->RelClient.Bottom, step) << "one step at once";
        for (const Step& f : c.frames) {
            Frame(nullptr, f.seconds);
            EXPECT_EQ(form->RelClient.Bottom, step * float(f.steps)) << "after " << f.seconds;
        }
        Button(cInputCode::LeftButton, false, x, y);
        const float released = form->RelClient.Bottom;
        Frame(nullptr, 1);
        EXPECT_EQ(form->RelClient.Bottom, released);
        Reset();
    }
}

TEST_F(FormTest, ScrollToFocusedControlBringsItInsideTheMargin) {
    cForm* form = NewForm(kRect);
    Row* row = AddRow(form);
    Frame();
    cRect before = form->RelClient;
    form->ScrollToFocusedControl();  // nothing focused: nothing moves
    EXPECT_EQ(form->RelClient, before);

    form->SetFocus(row);
    row->Bounds = cRect(120, 100, 220, 121);  // below the client, whose lower edge is 326
    form->ScrollToFocusedControl();
    EXPECT_EQ(form->RelClient.Bottom - before.Bottom, 10 + 326 - 100);
    row->Bounds = cRect(-50, 400, 50, 421);  // left of the client, whose left edge is 106
    before = form->RelClient;
    form->ScrollToFocusedControl();
    EXPECT_EQ(form->RelClient.Left - before.Left, 10 + 106 + 50);
}

}  // namespace
