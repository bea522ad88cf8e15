/*
 * Exercises the static widget registry, which hands out IDs of layer times 65536 plus slot and a
 * serial per registration. It also covers mouse capture, the order in which one input pass offers
 * events and hot-widget questions to widgets, and the deferral of frees and raises made during a
 * pass. Probe widgets record every call into the fixture's log, so each test compares the exact
 * call sequence. Because the registry, capture and input queue are global, WidgetsTest resets them
 * before and after each test. ToolTipTest adds a fake clock and a recording theme to step tooltip
 * timing one frame at a time.
 */
#include "widgets/cWidgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/cTimer.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingTheme.h"

using namespace orvex;

namespace {

// A widget that writes each call it gets into a shared log as "name:call".
struct Probe : cWidget {
    // Not owned; points at the fixture's log, which outlives every Probe because TearDown frees
    // all widgets before the fixture's members are destroyed.
    std::vector<std::string>* Log;
    std::string Name;
    bool Takes = false;  // consumes key, move and character events
    // Returned by IsHot, whether or not another widget has already claimed hotness.
    bool Hot = false;
    // Reported by IsDead, so FreeDead deletes this widget.
    bool Dead = false;
    // Null makes OnSetToolTip decline, so this widget offers no tip.
    const char* Tip = nullptr;
    const cTheme* TipTheme = nullptr;
    std::function<void()> OnDown;  // runs inside OnButtonDown
    std::function<void()> OnDraw;  // runs inside OnRender
    // Set by the destructor, so a test can learn of the deletion without touching the freed
    // object.
    bool* Deleted = nullptr;

    Probe(std::vector<std::string>* log, const char* name) : Log(log), Name(name) {}
    // Logging here makes each deletion and its order visible in the call log.
    ~Probe() override {
        Note("delete");
        if (Deleted) *Deleted = true;
    }
    void Note(const std::string& call) { Log->push_back(Name + ":" + call); }

    bool OnButtonDown(int key) override {
        Note("down " + std::to_string(key));
        if (OnDown) OnDown();
        return Takes;
    }
    bool OnButtonUp(int key) override {
        Note("up " + std::to_string(key));
        return Takes;
    }
    bool OnChar(int ch, int) override {
        Note(std::string("char ") + char(ch));
        return Takes;
    }
    void OnPenDown(bool, const cVec2&, float) override { Note("pen down"); }
    void OnPenMove(const cVec2&, const cVec2&, float) override { Note("pen move"); }
    void OnPenUp() override { Note("pen up"); }
    void OnGestureDown(cGestureType::Enum, const cVec2&) override { Note("gesture down"); }
    void OnRender() override {
        Note("render");
        if (OnDraw) OnDraw();
    }
    bool IsDead() override { return Dead; }
    // The claimed flag is logged so a test can see that widgets behind the chosen hot widget are
    // still asked.
    bool IsHot(bool claimed) override {
        Note(claimed ? "hot? claimed" : "hot?");
        return Hot;
    }
    // Always accepts and sets Move, so the "cursor" note marks which widget the pass picked as
    // hot.
    bool OnSetCursor(cInput::Cursor::Enum* cursor) override {
        Note("cursor");
        *cursor = cInput::Cursor::Move;
        return true;
    }
    // Hands out the tip text and theme only when Tip is set.
    bool OnSetToolTip(cStr* text, const cTheme** theme) override {
        if (!Tip) return false;
        *text = Tip;
        *theme = TipTheme;
        return true;
    }
    void OnBringToFront() override { Note("raised"); }
};

class WidgetsTest : public testing::Test {
protected:
    std::vector<std::string> log;

    // Resetting in both SetUp and TearDown keeps state from any earlier test out, and deletes this
    // test's Probes while their log still exists.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // FreeAll runs first, so every destructor logs before capture and the event queue are
        // cleared.
        cWidgets::FreeAll();
        cWidgets::ReleaseCapture();
        cInput::FreeEvents();
        cWidgets::HandleInputEvents();  // no hot widget: drops a tooltip and its test theme
    }
    // The EXPECT_GE flags a refused registration. The registry then owns and deletes the returned
    // Probe.
    Probe* Add(const char* name, int layer, bool takes = false) {
        Probe* p = new Probe(&log, name);
        p->Takes = takes;
        EXPECT_GE(cWidgets::AddWidget(p, layer), 0);
        return p;
    }
    static void Queue(cInputEvent* e) { cInput::AddEvent(e, false); }
    // Slots of a layer that hold a widget (freed slots stay in the list for reuse).
    static int Occupied(int layer) {
        int n = 0;
        // Counts non-null entries, since a freed slot is left as null.
        for (int i = 0; i < cWidgets::GetLayer(layer)->Count(); i++) n += (*cWidgets::GetLayer(layer))[i] != nullptr;
        return n;
    }
    // The log without the hot-widget questions of the pass.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        // Cursor notes are dropped as well, because the chosen hot widget is asked for a cursor on
        // every pass.
        for (const std::string& s : log)
            if (s.find(":hot?") == std::string::npos && s.find(":cursor") == std::string::npos) out.push_back(s);
        return out;
    }
};

using Lines = std::vector<std::string>;

/* ==== registry ==== */

TEST_F(WidgetsTest, SlotsAreHandedOutInOrderAndReusedLastFreedFirst) {
    // IDs are layer * 65536 + slot, so slot 2 of layer 5 is 327680 + 2 = 327682.
    const int L = 5 * 65536;
    Probe* a = new Probe(&log, "a");
    Probe* b = new Probe(&log, "b");
    Probe* c = new Probe(&log, "c");
    EXPECT_EQ(cWidgets::AddWidget(a, 5), L + 0);
    EXPECT_EQ(cWidgets::AddWidget(b, 5), L + 1);
    EXPECT_EQ(cWidgets::AddWidget(c, 5), L + 2);
    // The order list holds slot indices from back to front.
    EXPECT_EQ(cWidgets::GetLayerOrder(5)->Last(), 2);  // the newest is in front
    EXPECT_EQ(cWidgets::GetWidgetLayer(c), 5);
    const uint64_t serialOfC = cWidgets::GetWidgetSerial(L + 2);
    EXPECT_NE(serialOfC, 0u);

    // Freeing works both by ID and by pointer.
    cWidgets::FreeWidget(L + 0, true);
    cWidgets::FreeWidget(c, true);
    EXPECT_EQ(cWidgets::GetWidget(L + 0), nullptr);
    // A free slot reports serial 0, the same as an invalid ID.
    EXPECT_EQ(cWidgets::GetWidgetSerial(L + 2), 0u);
    EXPECT_EQ(cWidgets::GetWidgetID(b), L + 1);
    EXPECT_EQ(Calls(), (Lines{"a:delete", "c:delete"}));

    // The reused slot's new registration is told apart by its serial.
    EXPECT_EQ(cWidgets::AddWidget(new Probe(&log, "d"), 5), L + 2);
    EXPECT_NE(cWidgets::GetWidgetSerial(L + 2), serialOfC);
    EXPECT_NE(cWidgets::GetWidgetSerial(L + 2), 0u);
    // Slot 2 was freed last and reused first, so slot 0 comes next.
    EXPECT_EQ(cWidgets::AddWidget(new Probe(&log, "e"), 5), L + 0);
    // Slot 1 keeps its place; each reused slot joins at the front, giving 1, 2, 0.
    const cList<int>& order = *cWidgets::GetLayerOrder(5);
    ASSERT_EQ(order.Count(), 3);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 0);
}

TEST_F(WidgetsTest, InvalidArgumentsAreRefused) {
    Probe p(&log, "p");
    // Layer 33 is refused while layer 32 is accepted elsewhere, so layers run from 0 to 32.
    EXPECT_EQ(cWidgets::AddWidget(&p, 33), -1);
    EXPECT_EQ(cWidgets::AddWidget(nullptr, 0), -1);
    EXPECT_EQ(cWidgets::AddWidget(&p, -1), -1);
    // 0x210000 is slot 0 of layer 33, and 0x20FFFF is the last slot of an empty layer 32. The
    // negative values must not index anything.
    for (int id : {0x210000, -1, -65536, int(0x80000000u), 0x20FFFF, 3 * 65536})
        EXPECT_TRUE(!cWidgets::GetWidget(id) && cWidgets::GetWidgetSerial(id) == 0) << id;
    EXPECT_EQ(cWidgets::GetWidgetID(&p), -1);
    EXPECT_EQ(cWidgets::GetWidgetLayer(nullptr), -1);
    cWidgets::FreeWidget(-1, true);
    cWidgets::FreeWidget(&p, true);  // unregistered: not deleted
    cWidgets::BringToFront(0x210000);
    // An out-of-range layer falls back to layer 0's list.
    EXPECT_EQ(cWidgets::GetLayer(40), cWidgets::GetLayer(0));
    // p lives on the stack, so an empty log also shows that none of these calls deleted it.
    EXPECT_TRUE(log.empty());
}

// A widget registered twice would own two slots and be deleted twice.
TEST_F(WidgetsTest, AddingAWidgetAgainKeepsItsIDAndSerial) {
    Probe* p = Add("p", 2);
    const int id = cWidgets::GetWidgetID(p);
    EXPECT_EQ(id / 65536, 2);
    const uint64_t serial = cWidgets::GetWidgetSerial(id);
    EXPECT_EQ(cWidgets::AddWidget(p, 2), id);
    // Re-adding to another layer neither moves the widget nor takes a second slot.
    EXPECT_EQ(cWidgets::AddWidget(p, 4), id);
    EXPECT_EQ(cWidgets::GetWidgetSerial(id), serial);  // the same registration
    EXPECT_EQ(Occupied(2), 1);
    EXPECT_EQ(cWidgets::GetLayerOrder(2)->Count(), 1);
    EXPECT_EQ(Occupied(4), 0);
}

// A 65537th slot would carry into the next layer's IDs.
TEST_F(WidgetsTest, AFullLayerTakesNoMoreWidgets) {
    // The list is filled to MaxSlots directly, so AddWidget has no slot left and must refuse.
    cWidgets::GetLayer(7)->Add(nullptr, cWidgets::MaxSlots);
    Probe p(&log, "p");
    EXPECT_EQ(cWidgets::AddWidget(&p, 7), -1);
    // Checks that the refusal left slot 0 of layer 8 untouched.
    EXPECT_EQ(cWidgets::GetWidget(8 * 65536), nullptr);
    // Empties the filled list so the TearDown reset sees an ordinary layer.
    cWidgets::GetLayer(7)->Free();
}

TEST_F(WidgetsTest, FreeingWithoutDeleteOnlyUnregisters) {
    Probe p(&log, "p");
    int id = cWidgets::AddWidget(&p, 1);
    cWidgets::SetCapture(id);
    // With false, the stack-owned p is not deleted, but its capture is still dropped.
    cWidgets::FreeWidget(id, false);
    EXPECT_EQ(cWidgets::GetWidget(id), nullptr);
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetsTest, DeadWidgetsLayersAndAllAreDeleted) {
    Add("a", 0);
    Probe* dead = Add("dead", 0);
    Add("c", 3);
    Add("d", 32);
    dead->Dead = true;
    cWidgets::SetCapture(dead);
    // Freeing the captured dead widget also releases the capture.
    cWidgets::FreeDead();
    EXPECT_FALSE(cWidgets::IsCaptured());
    cWidgets::FreeLayer(3);
    // Layer 33 is out of range and has nothing to free.
    cWidgets::FreeLayer(33);
    EXPECT_EQ(cWidgets::GetLayerOrder(3)->Count(), 0);
    cWidgets::FreeAll();
    // FreeAll deletes a in layer 0 before d in layer 32.
    EXPECT_EQ(Calls(), (Lines{"dead:delete", "c:delete", "a:delete", "d:delete"}));
}

TEST_F(WidgetsTest, BringToFrontMovesTheWidgetAndTellsIt) {
    Probe* a = Add("a", 4);
    Add("b", 4);
    cWidgets::BringToFront(a);
    EXPECT_EQ(cWidgets::GetLayerOrder(4)->Last(), cWidgets::GetWidgetID(a) % 65536);
    // Render draws from back to front, so the raised widget renders last.
    cWidgets::Render(4);
    EXPECT_EQ(Calls(), (Lines{"a:raised", "b:render", "a:render"}));
}

/* ==== capture ==== */

TEST_F(WidgetsTest, CaptureIsTakenOnlyWhileFree) {
    Probe* a = Add("a", 0);
    Probe* b = Add("b", 0);
    cWidgets::SetCapture(a);
    cWidgets::SetCapture(b);
    EXPECT_TRUE(cWidgets::IsCaptured(a));
    EXPECT_FALSE(cWidgets::IsCaptured(b));
    // ID 0 is slot 0 of layer 0, which is a; ID -1 never matches.
    EXPECT_TRUE(cWidgets::IsCaptured(0));
    EXPECT_FALSE(cWidgets::IsCaptured(-1));
    cWidgets::ReleaseCapture();
    // A null widget takes no capture.
    cWidgets::SetCapture(static_cast<cWidget*>(nullptr));
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_FALSE(cWidgets::IsCaptured(static_cast<cWidget*>(nullptr)));
}

/* ==== input pass ==== */

// The captured widget first; then front to back (highest layer, newest
// first) until one takes it; widgets behind it are not asked.
TEST_F(WidgetsTest, KeyEventsStopAtTheFirstWidgetThatTakesThem) {
    Probe* captured = Add("captured", 0);
    Add("behind", 0, true);
    Add("back", 3, true);
    Add("front", 3);
    Add("top", 9);
    cWidgets::SetCapture(captured);
    Queue(cInputEvent::NewKey(cInput::ToCode("A"), true));
    Queue(cInputEvent::NewChar(-1, 'x'));
    cWidgets::HandleInputEvents();
    int a = cInput::ToCode("A");
    std::string down = "down " + std::to_string(a);
    // behind also takes keys, but back took them first, so behind is never asked. The captured
    // widget is asked ahead of everyone, yet declining passes the event on.
    EXPECT_EQ(Calls(), (Lines{"captured:" + down, "top:" + down, "front:" + down, "back:" + down, "captured:char x",
                              "top:char x", "front:char x", "back:char x"}));
    EXPECT_EQ(cInput::GetEvent(), nullptr);  // every event was taken
}

TEST_F(WidgetsTest, AHandlerCapturesForItself) {
    Add("back", 1);
    Probe* taker = Add("taker", 1, true);
    taker->OnDown = [] { cWidgets::SetCapture(); };
    Queue(cInputEvent::NewKey(cInput::ToCode("B"), true));
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(cWidgets::IsCaptured(taker));
    // Only the widget whose handler is running can capture with no argument.
    cWidgets::SetCapture();  // outside a handler: nobody is processing
    EXPECT_TRUE(cWidgets::IsCaptured(taker));
}

TEST_F(WidgetsTest, PenAndGestureEventsReachEveryWidget) {
    Probe* captured = Add("captured", 0, true);
    Add("front", 2, true);
    cWidgets::SetCapture(captured);
    Queue(cInputEvent::NewPen(false, cInputPhase::Down, cVec2(1, 1), cVec2(0, 0), 0.5f));
    Queue(cInputEvent::NewPen(false, cInputPhase::Move, cVec2(2, 1), cVec2(1, 0), 0.5f));
    Queue(cInputEvent::NewPen(false, cInputPhase::Up, cVec2(2, 1), cVec2(0, 0), 0));
    Queue(cInputEvent::NewGesture(cGestureType::OneFinger, cGesturePhase::Down, cVec2(3, 3), cVec2(0, 0)));
    cWidgets::HandleInputEvents();
    // Pen and gesture events ignore Takes and give the captured widget no priority: each widget
    // gets them, from front to back.
    EXPECT_EQ(Calls(), (Lines{"front:pen down", "captured:pen down", "front:pen move", "captured:pen move",
                              "front:pen up", "captured:pen up", "front:gesture down", "captured:gesture down"}));
}

TEST_F(WidgetsTest, HotWidgetIsChosenFrontToBackAfterTheCapturedOne) {
    Probe* captured = Add("captured", 0);
    Probe* back = Add("back", 1);
    Probe* front = Add("front", 1);
    cWidgets::SetCapture(captured);
    back->Hot = front->Hot = true;
    // A pass with no events still picks the hot widget and asks it for a cursor.
    cWidgets::HandleInputEvents();
    // Here the raw log is compared: once front claims hotness, back is still asked with claimed
    // set, and only front is asked for a cursor.
    EXPECT_EQ(log, (Lines{"captured:hot?", "front:hot?", "back:hot? claimed", "front:cursor"}));
}

// Deleting a widget whose handler runs, or reordering the lists being
// walked, waits until the pass ends.
TEST_F(WidgetsTest, FreesAndRaisesRequestedDuringAPassWaitForItsEnd) {
    // self was added first, so it sits behind other and gets each event second.
    Probe* self = Add("self", 0, true);
    Add("other", 0);
    bool deleted = false;
    self->Deleted = &deleted;
    self->OnDown = [&] {
        cWidgets::FreeWidget(self, true);
        EXPECT_FALSE(deleted);
        self->Note("still here");
    };
    Queue(cInputEvent::NewKey(cInput::ToCode("C"), true));
    // The second event still reaches self because its deletion waits for the end of the pass.
    Queue(cInputEvent::NewKey(cInput::ToCode("C"), true));
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(deleted);
    std::string down = "down " + std::to_string(cInput::ToCode("C"));
    EXPECT_EQ(Calls(), (Lines{"other:" + down, "self:" + down, "self:still here", "other:" + down, "self:" + down,
                              "self:still here", "self:delete"}));

    log.clear();
    Probe* first = Add("first", 3);
    // The raise requested inside the first Render takes effect after that pass, so the second
    // Render draws first last.
    Add("second", 3)->OnDraw = [first] { cWidgets::BringToFront(first); };
    cWidgets::Render(3);
    cWidgets::Render(3);
    EXPECT_EQ(Calls(), (Lines{"first:render", "second:render", "first:raised", "second:render", "first:render",
                              "first:raised"}));
}

// A modal dialog runs whole frames inside a handler: the inner pass must not
// delete what the outer pass is still calling.
TEST_F(WidgetsTest, ANestedPassDefersDeletionsToTheOutermost) {
    Probe* modal = Add("modal", 3, true);
    Probe* dead = Add("dead", 0);
    bool modalDeleted = false, opened = false;
    modal->Deleted = &modalDeleted;
    modal->OnDown = [&] {
        // The inner pass offers E to modal as well; opened keeps that call from opening a second
        // dialog.
        if (opened) return;
        opened = true;
        cWidgets::FreeWidget(modal, true);
        dead->Dead = true;
        Queue(cInputEvent::NewKey(cInput::ToCode("E"), true));
        cWidgets::HandleInputEvents();  // the dialog's frame
        cWidgets::Render(-1);
        EXPECT_FALSE(modalDeleted);
        modal->Note("back from dialog");
    };
    Queue(cInputEvent::NewKey(cInput::ToCode("D"), true));
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(modalDeleted);
    // dead held slot 0 of layer 0, and the outermost pass has freed it.
    EXPECT_EQ(cWidgets::GetLayer(0)->Ptr()[0], nullptr);
    EXPECT_EQ(Calls().back(), "dead:delete");
    // The two deletions follow "back from dialog" in order: modal first, then dead.
    EXPECT_EQ(Calls()[Calls().size() - 3], "modal:back from dialog");
}

/* ==== tooltip ==== */

class ToolTipTest : public WidgetsTest {
protected:
    // Each cTimer::Acquire call reads this clock, so frame times are exact.
    orvex_test::FakeClock clock;
    orvex_test::RecordingTheme theme;
    Probe* one = nullptr;
    Probe* two = nullptr;

    void SetUp() override {
        WidgetsTest::SetUp();
        cTimer::Acquire();
        one = Add("one", 0);
        two = Add("two", 0);
        one->Tip = "first tip";
        two->Tip = "second tip";
        one->TipTheme = two->TipTheme = &theme;
        Frames(0.5, cVec2(0, 0));  // the delay starts full
    }
    // Frames of 1/8 s (exact in binary) with the mouse at pos.
    void Frames(double seconds, const cVec2& pos) {
        // Rounds to a whole number of frames, for example 0.375 s gives 3 frames.
        for (int i = 0; i < int(seconds * 8 + 0.5); i++) {
            clock.Advance(0.125);
            cTimer::Acquire();
            Queue(cInputEvent::NewMove(pos, cVec2(0, 0)));
            cWidgets::HandleInputEvents();
        }
    }
    // The tooltip text drawn by Render(4), empty when none.
    std::string Shown() {
        theme.Draws.clear();
        cWidgets::Render(4);
        if (theme.Draws.empty()) return "";
        // The tip is the only thing Render(4) draws when no widget sits in layer 4.
        EXPECT_EQ(theme.Draws.size(), 1u);
        const cTheme::DrawArgs& a = theme.Draws[0];
        EXPECT_EQ(a.Part, cTheme::Parts::ToolTip);
        EXPECT_EQ(a.TipAlign, 8);
        EXPECT_EQ(a.VisibleTend, 1);
        EXPECT_EQ(a.Hot, 0);
        return a.Text.Ptr();
    }
    cVec2 ShownAt() { return theme.Draws.at(0).TipPos; }
};

TEST_F(ToolTipTest, ShowsAfterTheDelaySwitchesAtOnceAndComesBackAfterTheTimeAway) {
    one->Hot = true;
    Frames(0.375, cVec2(10, 20));
    EXPECT_EQ(Shown(), "");
    Frames(0.125, cVec2(11, 20));
    EXPECT_EQ(Shown(), "first tip");
    EXPECT_EQ(ShownAt(), cVec2(10, 20));  // where the mouse was when the delay ran out

    one->Hot = false;
    two->Hot = true;
    // Once a tip is showing, a new hot widget's tip appears within one frame and keeps the earlier
    // position.
    Frames(0.125, cVec2(40, 20));
    EXPECT_EQ(Shown(), "second tip");
    EXPECT_EQ(ShownAt(), cVec2(10, 20));

    two->Hot = false;
    Frames(0.25, cVec2(60, 20));
    EXPECT_EQ(Shown(), "");
    theme.Draws.clear();
    cWidgets::Render(-1);
    EXPECT_TRUE(theme.Draws.empty());
    two->Hot = true;
    // After 0.25 s away, the tip needs 0.25 s to come back: one frame is not enough and the second
    // shows it.
    Frames(0.125, cVec2(40, 20));
    EXPECT_EQ(Shown(), "");
    Frames(0.125, cVec2(41, 20));
    EXPECT_EQ(Shown(), "second tip");
}

TEST_F(ToolTipTest, ACapturedWidgetSuppressesItsTipUntilTheMouseLeavesIt) {
    one->Hot = true;
    cWidgets::SetCapture(one);
    Frames(1, cVec2(10, 20));
    // While one holds the capture, a full second of hovering shows nothing.
    EXPECT_EQ(Shown(), "");
    cWidgets::ReleaseCapture();
    Frames(1, cVec2(10, 20));
    // Releasing the capture alone does not lift the suppression, because the mouse is still over
    // one.
    EXPECT_EQ(Shown(), "");
    one->Hot = false;
    // One frame without one being hot ends the suppression.
    Frames(0.125, cVec2(0, 0));
    one->Hot = true;
    Frames(0.625, cVec2(10, 20));
    EXPECT_EQ(Shown(), "first tip");
}

// The suppression names a widget by address: once freed, the address may
// come back as another widget, whose tip must not be suppressed.
TEST_F(ToolTipTest, FreeingTheSuppressedWidgetEndsTheSuppression) {
    one->Hot = true;
    cWidgets::SetCapture(one);
    Frames(0.125, cVec2(10, 20));
    cWidgets::FreeWidget(one, false);
    // The same address registered again counts as a new widget.
    cWidgets::AddWidget(one, 0);
    Frames(0.5, cVec2(10, 20));
    EXPECT_EQ(Shown(), "first tip");
}

}  // namespace
