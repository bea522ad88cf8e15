/*
 * Tests the key-binding control through a fixture that places one over an int holding Space and
 * records each KeyBound message the form receives. A left click on its key box, or Enter while it
 * has focus, moves it from Idle to Listening, where it holds the capture so every key reaches it
 * first. The next key, mouse button or wheel is written into the int and reported with the old and
 * new code. Keys and buttons then leave it in WaitRelease until their own release, a wheel ends it
 * at once, and Esc or disabling it returns it to Idle without binding.
 */
#include "widgets/cBindButton.h"

#include <gtest/gtest.h>

#include "tests/widgets/ControlFixture.h"

using namespace orvex;
using orvex_test::kCell;

namespace {

class BindButtonTest : public orvex_test::ControlTest {
protected:
    int value = cInputCode::Space;
    cBindButton* bind = nullptr;
    std::vector<std::pair<int, int>> bound;  // (old, new) of each KeyBound

    void SetUp() override {
        ControlTest::SetUp();
        // The new-value pointer must be the bound int itself, and both pointers are read as ints,
        // so every KeyBound message must carry int pointers.
        form->OnMsg = [this](int, int code, const void* oldValue, const void* newValue) {
            if (code == cWnd::Msgs::KeyBound) {
                EXPECT_EQ(newValue, &value);
                bound.push_back({*static_cast<const int*>(oldValue), *static_cast<const int*>(newValue)});
            }
        };
        // The first Frame lays the control out, so every test starts with its rectangles and draw
        // already in place.
        bind = Add(new cBindButton(form, &value, "Jump", 100, -80, 0, true, true));
        Frame();
    }
    // Aims at RightRect, the key box, because only a click there starts listening; a click on the
    // caption beside it only focuses.
    cVec2 Centre() const {
        const cRect& r = bind->Args.RightRect;
        return cVec2(0.5f * (r.Left + r.Right), 0.5f * (r.Top + r.Bottom));
    }
    // A left click on the key box: the control listens from then on.
    void StartListening() {
        cVec2 c = Centre();
        Click(cInputCode::LeftButton, c.x, c.y);
        ASSERT_EQ(bind->State, cBindButton::States::Listening);
    }
    // Exactly one BindButton draw is expected per frame; if there is none it returns default
    // DrawArgs, so the caller's checks fail instead of indexing an empty vector.
    cTheme::DrawArgs LastDraw() const {
        std::vector<cTheme::DrawArgs> d = DrawsOf(cTheme::Parts::BindButton);
        EXPECT_EQ(d.size(), 1u);
        return d.empty() ? cTheme::DrawArgs() : d[0];
    }
};

}  // namespace

// In the draw, Caption is the name of the bound key and Text is the control's own caption.
TEST_F(BindButtonTest, LayoutPutsTheCaptionOutsideOrInTheLeftBox) {
    // Standard theme: the caption stands outside, left of a 75 px key box.
    EXPECT_EQ(bind->Args.LeftRect, cRect(100, 377, 100, 400));
    EXPECT_EQ(bind->Args.RightRect, cRect(100, 377, 175, 400));
    EXPECT_EQ(bind->CaptionRect, cRect(100 - (12 + 4 * kCell), 377, 100, 400));
    EXPECT_EQ(bind->RelBounds, cRect(100 - 40, -103, 175, -80));
    cTheme::DrawArgs d = LastDraw();
    EXPECT_EQ(d.Caption, "Space");
    EXPECT_EQ(d.Text, "Jump");
    EXPECT_EQ(d.Rect, cRect(100, 377, 175, 400));

    // With the caption inside, the left box grows by the caption's width plus 10, four cells plus
    // 10 for Jump, and the 75-pixel key box starts where it ends; A + 2 then shows as C.
    theme.BindButtonCaptionOutside = false;
    value = cInputCode::A + 2;
    Frame();
    float left = 4 * kCell + 10;  // caption and padding
    EXPECT_EQ(bind->Args.LeftRect, cRect(100, 377, 100 + left, 400));
    EXPECT_EQ(bind->Args.RightRect, cRect(100 + left, 377, 100 + left + 75, 400));
    EXPECT_TRUE(bind->CaptionRect.IsEmpty());
    EXPECT_EQ(LastDraw().Caption, "C");
}

// Press and release come in separate frames: the press alone gives Pressed, and the release over
// the control starts listening, which draws dots and keeps the pressed look.
TEST_F(BindButtonTest, ListeningShowsDotsPressedAndEscBindsNothing) {
    cVec2 c = Centre();
    Key(cInputCode::LeftButton, true, c.x, c.y);
    Frame();
    EXPECT_EQ(bind->State, cBindButton::States::Pressed);
    EXPECT_TRUE(LastDraw().Pressed);
    Key(cInputCode::LeftButton, false, c.x, c.y);
    Frame();
    EXPECT_EQ(LastDraw().Caption, "...");
    EXPECT_TRUE(LastDraw().Pressed);
    EXPECT_EQ(form->Focus, bind);
    EXPECT_TRUE(cWidgets::IsCaptured(bind)) << "every key comes to it first";

    // Esc ends listening with the int still at Space and no KeyBound sent.
    Click(cInputCode::Esc);
    EXPECT_EQ(bind->State, cBindButton::States::Idle);
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(value, cInputCode::Space);
    EXPECT_TRUE(bound.empty());
    EXPECT_EQ(LastDraw().Caption, "Space");
    EXPECT_FALSE(LastDraw().Pressed);
}

// A press on the key box is not enough: releasing at (5, 5), off the control, leaves it Idle and
// gives up the capture.
TEST_F(BindButtonTest, ReleasedBesideTheControlItDoesNotListen) {
    cVec2 c = Centre();
    Key(cInputCode::LeftButton, true, c.x, c.y);
    Frame();
    Key(cInputCode::LeftButton, false, 5, 5);
    Frame();
    EXPECT_EQ(bind->State, cBindButton::States::Idle);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

// Each pass starts from the previous pass's binding, so before is Space, then A + 7, then the
// right button.
TEST_F(BindButtonTest, KeysAndMouseButtonsBindAndWaitForTheirRelease) {
    for (int key : {int(cInputCode::A + 7), int(cInputCode::RightButton), int(cInputCode::MiddleButton)}) {
        StartListening();
        bound.clear();
        int before = value;
        // The press lands at (5, 5), away from the control, yet it binds because the capture
        // routes it here.
        Key(key, true, 5, 5);
        Frame();
        ASSERT_EQ(bound.size(), 1u) << key;
        EXPECT_EQ(bound[0], std::make_pair(before, key));
        EXPECT_EQ(value, key);
        EXPECT_EQ(bind->State, cBindButton::States::WaitRelease);
        Key(cInputCode::Esc, false);  // another key's release changes nothing
        Frame();
        EXPECT_EQ(bind->State, cBindButton::States::WaitRelease);
        Key(key, false, 5, 5);
        Frame();
        EXPECT_EQ(bind->State, cBindButton::States::Idle) << "the bound key's release stays here";
        EXPECT_FALSE(cWidgets::IsCaptured());
    }
}

TEST_F(BindButtonTest, TheWheelBindsAndEndsAtOnce) {
    StartListening();
    // A wheel notch has no release to wait for, so the state goes straight from Listening to Idle.
    Queue(cInputEvent::NewWheel(cInputCode::WheelUp, 1, cVec2(5, 5)));
    Frame();
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0], std::make_pair(int(cInputCode::Space), int(cInputCode::WheelUp)));
    EXPECT_EQ(bind->State, cBindButton::States::Idle) << "a wheel sends no release";
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(LastDraw().Caption, "WheelUp");
}

// Pressing the code that is already bound sends no KeyBound, but the state still becomes
// WaitRelease, so the Space release is also kept here.
TEST_F(BindButtonTest, TheSameCodeTellsNobodyButStillWaitsForItsRelease) {
    StartListening();
    Key(cInputCode::Space, true);
    Frame();
    EXPECT_TRUE(bound.empty());
    EXPECT_EQ(bind->State, cBindButton::States::WaitRelease);
    Key(cInputCode::Space, false);
    Frame();
    EXPECT_EQ(bind->State, cBindButton::States::Idle);
}

// Enter is ignored until form->Focus is set to the control.
TEST_F(BindButtonTest, KeyboardStartsListeningWhenFocused) {
    Click(cInputCode::Enter);
    EXPECT_EQ(bind->State, cBindButton::States::Idle) << "not focused";
    form->Focus = bind;
    Click(cInputCode::Enter);
    EXPECT_EQ(bind->State, cBindButton::States::Listening);
    // A click on the caption beside it focuses only.
    Click(cInputCode::Esc);
    form->Focus = nullptr;
    // One pixel inside the caption's corner, outside the key box.
    Click(cInputCode::LeftButton, bind->CaptionRect.Left + 1, bind->CaptionRect.Top + 1);
    EXPECT_EQ(form->Focus, bind);
    EXPECT_EQ(bind->State, cBindButton::States::Idle);
}

// Disabling is seen on the next Frame, which ends listening and drops the capture, so the later A
// press reaches no listener and the int stays Space.
TEST_F(BindButtonTest, DisabledWhileListeningGoesIdleAndLetsGo) {
    StartListening();
    bind->Enabled = false;
    Frame();
    EXPECT_EQ(bind->State, cBindButton::States::Idle);
    EXPECT_FALSE(cWidgets::IsCaptured());
    bind->Enabled = true;
    Click(cInputCode::A);
    EXPECT_EQ(value, cInputCode::Space) << "listening ended";
}
