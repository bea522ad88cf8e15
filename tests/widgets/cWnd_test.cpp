#include "widgets/cWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/cTimer.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingTheme.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

// Stands for a form at a tree's root: owns activation and focus, and keeps
// what reaches it. Lays itself out and scrolls in every render, as derived
// windows do.
struct Root : cWnd {
    std::vector<std::string>* Log = nullptr;
    bool Active = true;

    explicit Root(const cTheme* theme, const cRect& bounds) {
        Theme = theme;
        Visible = Enabled = true;
        InitTends();
        Bounds = ClientArea = bounds;
    }
    void Note(const std::string& s) {
        if (Log) Log->push_back(s);
    }
    bool IsActive() override { return Active; }
    void Activate() override {
        Active = true;
        Note("activate");
    }
    void MsgProc(int id, int code, const void*, const void*) override {
        Note("msg " + std::to_string(id) + " " + std::to_string(code));
    }
    void ClearFocus(cWnd* w) override { Note(w == this ? "clear focus root" : "clear focus " + std::to_string(w->GetLevel())); }
    void OnRender() override {
        HandleScrolling();
        CalcRects();
        DrawScrollBars();
    }
};

struct Child : cWnd {
    bool* Deleted = nullptr;
    int Type = Types::Wnd;
    bool Collapsed = false;

    explicit Child(cWnd* parent) {
        Parent = parent;
        Theme = parent->Theme;
        Visible = Enabled = true;
        InitTends();
    }
    ~Child() override {
        if (Deleted) *Deleted = true;
    }
    int GetType() const override { return Type; }
    bool IsCollapsed() const override { return Collapsed; }
};

class WndTest : public testing::Test {
protected:
    orvex_test::FakeClock clock;
    orvex_test::RecordingTheme theme;
    std::vector<std::string> log;

    void SetUp() override {
        Reset();
        cTimer::Acquire();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        cWidgets::FreeAll();
        cWidgets::ReleaseCapture();
        cInput::FreeEvents();
    }
    // A registered root with a vertical scroll bar over content twice as
    // tall as its 200 by 300 client.
    Root* ScrollingRoot() {
        Root* w = new Root(&theme, cRect(0, 0, 200, 300));
        w->Log = &log;
        w->VScrollBar = true;
        w->RelClient = cRect(0, -600, 184, 0);
        cWidgets::AddWidget(w, 3);
        w->CalcRects();
        w->CalcRects();  // the second pass sees VScrolling and shrinks the client
        return w;
    }
    // One frame: the clock moves, the events reach the widgets, layer 3 draws.
    void Frame(double seconds, cInputEvent* e = nullptr) {
        clock.Advance(seconds);
        cTimer::Acquire();
        if (e) cInput::AddEvent(e, false);
        cWidgets::HandleInputEvents();
        cWidgets::Render(3);
    }
    static cInputEvent* Move(float x, float y) { return cInputEvent::NewMove(cVec2(x, y), cVec2(0, 0)); }
    static cInputEvent* Press(int code, float x, float y, bool down = true) {
        return cInputEvent::NewKey(code, down, cVec2(x, y));
    }
    // The mouse state, as the last event taken leaves it.
    static void MouseAt(float x, float y) {
        cInput::AddEvent(Move(x, y), false);
        delete cInput::GetEvent();
    }
};

/* ==== layout ==== */

TEST_F(WndTest, EmptyClientAreaClipsChildrenAway) {
    Root w(&theme, cRect(0, 0, 100, 100));
    w.ClientArea = cRect::Empty;
    w.ChildClip = cRect(0, 0, 1, 1);
    w.CalcRects();
    EXPECT_TRUE(w.ChildClip.IsEmpty());
    EXPECT_EQ(w.Clip, cRect(0, 0, 100, 100));
}

TEST_F(WndTest, ContentAsTallAsTheClientShowsNoScrollParts) {
    Root w(&theme, cRect(0, 0, 200, 300));
    w.VScrollBar = true;
    w.RelClient = cRect(0, -300, 200, 0);
    w.CalcRects();
    EXPECT_FALSE(w.VScrolling);
    EXPECT_EQ(w.VThumb.Height(), 300 - 40 + 8);  // the whole travel plus the minimum
    for (float y = 0; y <= 300; y += 4) {
        MouseAt(192, y);
        EXPECT_EQ(w.GetMouseOver(), 0) << y;
    }
}

// Worked by hand: track 300, arrows 16, minimum 8, so travel L = 260 and the
// thumb is floor(260 / 2 + 0.5) + 8 = 138 long.
TEST_F(WndTest, ContentTwiceTheClientHalvesTheThumbAndEndsFlushOnTheArrow) {
    Root* w = ScrollingRoot();
    EXPECT_TRUE(w->VScrolling);
    EXPECT_EQ(w->Client, cRect(0, 0, 184, 300));
    EXPECT_EQ(w->VTrack, cRect(184, 0, 200, 300));
    EXPECT_EQ(w->VThumb, cRect(184, 284 - 138, 200, 284));
    EXPECT_EQ(w->ArrowRects[1], cRect(184, 0, 200, 16));
    EXPECT_EQ(w->PageRects[1], cRect(184, 16, 200, 146));

    w->RelClient = cRect(0, -300, 184, 300);  // scrolled to the bottom
    w->CalcRects();
    EXPECT_EQ(w->VThumb.Top, w->ArrowRects[1].Bottom);
    EXPECT_EQ(w->VThumb.Height(), 138);
    MouseAt(192, 100);
    EXPECT_EQ(w->GetMouseOver(), cTheme::Parts::VScrollThumb);
    MouseAt(192, 290);
    EXPECT_EQ(w->GetMouseOver(), cTheme::Parts::VScrollUp);
}

TEST_F(WndTest, SmallContentIsPinnedToTheClientsLeftAndUpperEdges) {
    Root w(&theme, cRect(10, 20, 210, 320));
    w.VScrollBar = w.HScrollBar = true;
    w.RelClient = cRect(30, -50, 80, -10);
    w.CalcRects();
    EXPECT_EQ(w.RelClient, cRect(0, -40, 50, 0));
    EXPECT_EQ(w.Content, cRect(10, 280, 60, 320));
}

// Border and corner parts, and the cursor each shows.
TEST_F(WndTest, SizingBordersAndTheirCursors) {
    Root w(&theme, cRect(0, 0, 100, 100));  // borders 4 wide, corners 22
    w.Sizable = true;
    w.CalcRects();
    struct Case {
        float x, y;
        int part;
        int cursor;
    } cases[] = {
        {1, 50, 24, cInput::Cursor::HorizontalDoubleArrow}, {99, 50, 26, cInput::Cursor::HorizontalDoubleArrow},
        {50, 99, 25, cInput::Cursor::VerticalDoubleArrow},  {50, 1, 27, cInput::Cursor::VerticalDoubleArrow},
        {99, 1, 28, cInput::Cursor::BottomRightCorner},     {1, 99, 29, cInput::Cursor::BottomRightCorner},
        {1, 1, 30, cInput::Cursor::BottomLeftCorner},       {99, 99, 31, cInput::Cursor::BottomLeftCorner},
        {10, 10, 0, cInput::Cursor::Cross},  // inside a corner's inner square: not written
    };
    for (const Case& c : cases) {
        MouseAt(c.x, c.y);
        EXPECT_TRUE(w.IsHot(false));
        EXPECT_EQ(w.MouseOverPart, c.part) << c.x << "," << c.y;
        cInput::Cursor::Enum cursor = cInput::Cursor::Cross;
        EXPECT_EQ(w.OnSetCursor(&cursor), c.part != 0);
        EXPECT_EQ(cursor, c.cursor) << c.part;
    }
    w.PressedPart = cTheme::Parts::FormClient;
    cInput::Cursor::Enum cursor = cInput::Cursor::Arrow;
    EXPECT_TRUE(w.OnSetCursor(&cursor));
    EXPECT_EQ(cursor, cInput::Cursor::Move);
}

TEST_F(WndTest, NoPartOutsideTheClipEvenOnABorder) {
    Root parent(&theme, cRect(0, 0, 100, 100));
    parent.CalcRects();
    Child child(&parent);
    child.Bounds = child.ClientArea = cRect(50, 50, 150, 150);
    child.Sizable = true;
    child.CalcRects();
    MouseAt(148, 80);  // on the right border, beyond the parent's clip
    EXPECT_EQ(child.GetMouseOver(), 0);
    MouseAt(52, 80);
    EXPECT_EQ(child.GetMouseOver(), cTheme::Parts::SizeLeft);
}

/* ==== input ==== */

// 16 px at once, the next step after 0.4 s, then one every 0.06 s; off the
// arrow the repeat pauses, back on it resumes at once.
TEST_F(WndTest, HeldArrowRepeatsAfterTheDelayAndPausesOffTheArrow) {
    Root* w = ScrollingRoot();
    Frame(0.01, Press(cInputCode::LeftButton, 192, 8));
    EXPECT_TRUE(cWidgets::IsCaptured(w));
    EXPECT_EQ(w->RelClient.Bottom, 16);
    Frame(0.38, Move(192, 8));
    EXPECT_EQ(w->RelClient.Bottom, 16);
    Frame(0.03, Move(192, 8));
    EXPECT_EQ(w->RelClient.Bottom, 32);
    Frame(0.04, Move(192, 8));
    EXPECT_EQ(w->RelClient.Bottom, 32);
    Frame(0.03, Move(192, 8));
    EXPECT_EQ(w->RelClient.Bottom, 48);
    Frame(0.5, Move(100, 100));  // off the arrow
    EXPECT_EQ(w->RelClient.Bottom, 48);
    Frame(0.001, Move(192, 8));
    EXPECT_EQ(w->RelClient.Bottom, 64);
    Frame(0.01, Press(cInputCode::LeftButton, 192, 8, false));
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(w->PressedPart, 0);
}

TEST_F(WndTest, ThumbDragStopsAtTheEndAndSwallowsTheWheel) {
    Root* w = ScrollingRoot();
    w->WheelScroll = true;
    Frame(0.01, Press(cInputCode::LeftButton, 192, 200));
    EXPECT_EQ(w->PressedPart, cTheme::Parts::VScrollThumb);
    Frame(0.01, cInputEvent::NewWheel(cInputCode::WheelDown, -1, cVec2(192, 200)));
    EXPECT_EQ(w->RelClient.Bottom, 0);
    Frame(0.01, Move(192, 100));
    EXPECT_NEAR(w->RelClient.Bottom, 100 / (260.0f / 600), 0.01);
    Frame(0.01, Move(192, -1000));
    EXPECT_NEAR(w->RelClient.Bottom, 300, 0.01);
}

// Wheel down scrolls the content up by one wheel step (40 px); outside the
// clip, or in an inactive form, the wheel goes on to other widgets.
TEST_F(WndTest, WheelScrollsTheActiveWindowUnderTheMouse) {
    Root* w = ScrollingRoot();
    w->WheelScroll = true;
    MouseAt(500, 500);
    Frame(0.01, cInputEvent::NewWheel(cInputCode::WheelDown, -1, cVec2(0, 0)));
    EXPECT_EQ(w->RelClient.Bottom, 0);
    MouseAt(100, 100);
    Frame(0.01, cInputEvent::NewWheel(cInputCode::WheelDown, -1, cVec2(100, 100)));
    EXPECT_EQ(w->RelClient.Bottom, 40);
    w->Active = false;
    EXPECT_FALSE(w->OnButtonDown(cInputCode::WheelDown));
    EXPECT_EQ(w->RelClient.Bottom, 40);
}

// Dragging a part of the content out below the client scrolls down one
// arrow step at once and then at the repeat interval, until the mouse comes
// back.
TEST_F(WndTest, DraggingOutOfTheClientScrollsTowardTheMouse) {
    Root* w = ScrollingRoot();
    w->AutoScroll = true;
    w->PressedPart = cTheme::Parts::Button;  // a control of the content is held
    Frame(0.01, Move(100, -20));
    EXPECT_EQ(w->AutoScrollPart, cTheme::Parts::VScrollDown);
    EXPECT_EQ(w->RelClient.Bottom, 16);
    Frame(0.07, Move(100, -20));
    EXPECT_EQ(w->RelClient.Bottom, 32);
    Frame(0.07, Move(100, 20));  // the step that was due still runs
    EXPECT_EQ(w->AutoScrollPart, 0);
    const float stopped = w->RelClient.Bottom;
    Frame(0.07, Move(100, 20));
    EXPECT_EQ(w->RelClient.Bottom, stopped);
}

// With no travel left for the thumb, a drag must not divide by zero.
TEST_F(WndTest, ThumbDragWithoutTravelMovesNothing) {
    Root* w = new Root(&theme, cRect(0, 0, 200, 30));
    w->VScrollBar = true;
    w->RelClient = cRect(0, -60, 184, 0);
    cWidgets::AddWidget(w, 3);
    w->CalcRects();
    const cRect before = w->RelClient;
    EXPECT_EQ(w->VThumbScale, 0);
    MouseAt(w->VThumb.Left + 1, w->VThumb.Top + 1);
    ASSERT_EQ(w->GetMouseOver(), cTheme::Parts::VScrollThumb);
    Frame(0.01, Press(cInputCode::LeftButton, w->VThumb.Left + 1, w->VThumb.Top + 1));
    Frame(0.01, Move(192, -50));
    EXPECT_EQ(w->RelClient, before);
}

TEST_F(WndTest, MiddleDragEndsOnlyWithTheMiddleButton) {
    Root* w = ScrollingRoot();
    w->MiddleDrag = true;
    Frame(0.01, Press(cInputCode::MiddleButton, 100, 100));
    EXPECT_EQ(w->PressedPart, cTheme::Parts::FormClient);
    Frame(0.01, Move(100, 150));
    EXPECT_EQ(w->RelClient.Bottom, 50);
    Frame(0.01, Press(cInputCode::LeftButton, 100, 150, false));
    EXPECT_TRUE(cWidgets::IsCaptured(w));
    Frame(0.01, Press(cInputCode::MiddleButton, 100, 150, false));
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(w->PressedPart, 0);
}

TEST_F(WndTest, HiddenOrDisabledAncestorsTakeNoInputAndInactiveFormsActivate) {
    Root* root = new Root(&theme, cRect(0, 0, 100, 100));
    root->Log = &log;
    cWidgets::AddWidget(root, 3);
    root->CalcRects();
    Child* child = new Child(root);
    root->AddChild(child);
    child->Bounds = child->ClientArea = cRect(10, 10, 50, 50);
    child->CalcRects();
    MouseAt(20, 20);
    root->Visible = false;
    EXPECT_FALSE(child->OnButtonDown(cInputCode::LeftButton));
    EXPECT_FALSE(child->IsHot(false));
    root->Visible = true;
    root->Enabled = false;
    EXPECT_FALSE(child->OnButtonDown(cInputCode::LeftButton));
    root->Enabled = true;
    root->Active = false;
    EXPECT_TRUE(child->OnButtonDown(cInputCode::LeftButton));
    EXPECT_EQ(log, std::vector<std::string>{"activate"});
    EXPECT_FALSE(child->OnButtonDown(cInputCode::A));
}

/* ==== tree ==== */

TEST_F(WndTest, ChildrenJoinTheirRootsLayerAndListInPreOrder) {
    Root* root = new Root(&theme, cRect(0, 0, 100, 100));
    cWidgets::AddWidget(root, 2);
    Child* a = new Child(root);
    Child* panel = new Child(root);
    panel->Type = cWnd::Types::Panel;
    EXPECT_EQ(root->AddChild(a) / 65536, 2);
    root->AddChild(panel);
    Child* inPanel = new Child(panel);
    panel->AddChild(inPanel);
    EXPECT_EQ(cWidgets::GetWidgetLayer(inPanel), 2);
    EXPECT_EQ(inPanel->GetLevel(), 2);
    EXPECT_EQ(inPanel->GetTopLevelParent(), root);

    cList<cWnd*> all, shown;
    root->ListChildren(&all, false);
    panel->Collapsed = true;
    root->ListChildren(&shown, true);
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all[1], panel);
    EXPECT_EQ(all[2], inPanel);
    EXPECT_EQ(shown.Count(), 2);

    Root loose(&theme, cRect(0, 0, 1, 1));  // unregistered root: layer 3
    EXPECT_EQ(loose.AddChild(new Child(&loose)) / 65536, 3);
}

// A window deleted while the registry iterates: its children's deletion is
// queued, so they outlive it; they must not reach it afterwards.
TEST_F(WndTest, ChildrenOutlivingTheirParentDoNotReachIt) {
    Root* root = new Root(&theme, cRect(0, 0, 100, 100));
    root->Log = &log;
    Child* child = new Child(root);
    root->AddChild(child);
    Child* grandchild = new Child(child);
    child->AddChild(grandchild);
    bool childDeleted = false;
    child->Deleted = &childDeleted;

    struct Deleter : cWidget {
        Root* Victim;
        Child* Survivor;
        bool* ChildDeleted;
        bool OnButtonDown(int) override {
            delete Victim;  // the owner of an unregistered root drops it
            EXPECT_FALSE(*ChildDeleted);
            EXPECT_EQ(Survivor->Parent, nullptr);
            return true;
        }
    };
    Deleter* deleter = new Deleter;
    deleter->Victim = root;
    deleter->Survivor = child;
    deleter->ChildDeleted = &childDeleted;
    cWidgets::AddWidget(deleter, 9);
    cInput::AddEvent(Press(cInputCode::LeftButton, 1, 1), false);
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(childDeleted);  // and under ASan: no use after free on the way
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 0);
}

// It also drops the focus of its whole subtree at the form.
TEST_F(WndTest, AChildFreedAloneLeavesItsParent) {
    Root* root = new Root(&theme, cRect(0, 0, 100, 100));
    root->Log = &log;
    cWidgets::AddWidget(root, 3);
    Child* a = new Child(root);
    Child* b = new Child(root);
    root->AddChild(a);
    root->AddChild(b);
    a->AddChild(new Child(a));
    cWidgets::FreeWidget(a, true);
    EXPECT_EQ(log, (std::vector<std::string>{"clear focus 2", "clear focus 1"}));
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 2);
    ASSERT_EQ(root->Children.Count(), 1);
    EXPECT_EQ(root->Children[0], b);
    cWidgets::BringToFront(root);
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Last(), cWidgets::GetWidgetID(b) % 65536);
}

// A composite's part names the composite's parent as its own; freed first
// (the registry frees a layer in slot order), it leaves the composite's list.
TEST_F(WndTest, ACompositesPartFreedAloneLeavesTheComposite) {
    Root* root = new Root(&theme, cRect(0, 0, 100, 100));
    cWidgets::AddWidget(root, 3);
    Child* composite = new Child(root);
    root->AddChild(composite);
    Child* part = new Child(root);
    Child* other = new Child(root);
    composite->AddChild(part);
    composite->AddChild(other);
    cWidgets::FreeWidget(part, true);
    ASSERT_EQ(composite->Children.Count(), 1);
    EXPECT_EQ(composite->Children[0], other);
    EXPECT_EQ(root->Children.Count(), 1);
    cWidgets::FreeWidget(root, true);  // under ASan: no use of the freed part
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 0);
}

/* ==== tends and drawing ==== */

TEST_F(WndTest, TendsLandInOneFrameAtInstantRatesAndStayWithoutFrameTime) {
    Root* w = ScrollingRoot();
    w->VisibleTend = w->EnabledTend = 0;
    w->MouseOverPart = cTheme::Parts::VScrollThumb;
    w->CalcTends();  // a frame time of 0
    EXPECT_EQ(w->VisibleTend, 0);
    EXPECT_EQ(w->ScrollTends[cWnd::ScrollTendIndex::VThumbHot][0], 0);
    clock.Advance(0.016);
    cTimer::Acquire();
    w->CalcTends();
    EXPECT_EQ(w->VisibleTend, 1);
    EXPECT_EQ(w->EnabledTend, 1);
    EXPECT_EQ(w->ActiveTend, 1);
    EXPECT_EQ(w->ScrollTends[cWnd::ScrollTendIndex::VThumbHot][0], 1);
    EXPECT_EQ(w->ScrollTends[cWnd::ScrollTendIndex::VActive][0], 1);

    theme.HotRate = 5;  // a gradual theme
    w->MouseOverPart = 0;
    clock.Advance(0.125);
    cTimer::Acquire();
    w->CalcTends();
    EXPECT_FLOAT_EQ(w->ScrollTends[cWnd::ScrollTendIndex::VThumbHot][0], 0.375f);
    EXPECT_EQ(GrowthScale(8, 0), 1);
    EXPECT_FLOAT_EQ(GrowthScale(8, 100), 1.16f);
}

TEST_F(WndTest, ScrollBarPartsAreDrawnThroughTheTheme) {
    Root* w = ScrollingRoot();
    w->PressedPart = w->MouseOverPart = cTheme::Parts::VScrollDown;
    theme.Draws.clear();
    w->cWnd::OnRender();
    std::vector<int> parts;
    for (const cTheme::DrawArgs& a : theme.Draws) {
        parts.push_back(a.Part);
        EXPECT_EQ(a.ClipRect, w->Clip);
        EXPECT_EQ(a.Pressed, a.Part == cTheme::Parts::VScrollDown) << a.Part;
        EXPECT_TRUE(a.Enabled);
    }
    EXPECT_EQ(parts, (std::vector<int>{1, 5, 6, 3, 9, 10}));
    EXPECT_EQ(theme.Draws[3].Rect, w->VThumb);
}

}  // namespace
