/*
 * Tests the check box bound to a bool. A fixture adds one to a form and counts CheckBoxToggled
 * messages, which carry the bool's address as the old value and null as the new. The tests check
 * the layout of box, gaps and caption, and that a left click or Space on a focused box toggles
 * only when released over it. A right click only focuses, and CheckTend eases toward the bool
 * whoever changes it. A minimised form toggles nothing, both in the fixture's form and in a real
 * cForm minimised through its own call.
 */
#include "widgets/cCheckBox.h"

#include <gtest/gtest.h>

#include "tests/widgets/ControlFixture.h"
#include "tests/widgets/FormFixture.h"
#include "widgets/cForm.h"
#include "widgets/cToolBar.h"

using namespace orvex;
using orvex_test::kCell;

namespace {

class CheckBoxTest : public orvex_test::ControlTest {
protected:
    bool value = false;
    cCheckBox* box = nullptr;
    int toggles = 0;

    void SetUp() override {
        ControlTest::SetUp();
        // Any message other than a CheckBoxToggled pointing at this bool fails the test, so the
        // count also proves no other notification was sent.
        form->OnMsg = [this](int, int code, const void* oldValue, const void* newValue) {
            EXPECT_EQ(code, cWnd::Msgs::CheckBoxToggled);
            EXPECT_EQ(oldValue, &value);
            EXPECT_EQ(newValue, nullptr);
            toggles++;
        };
        box = Add(new cCheckBox(form, &value, "Grid", 100, -80, 0, true, true));
        Frame();
    }
    // A point 3 pixels inside the hit box's upper left corner.
    cVec2 Inside() const { return cVec2(box->BoxRect.Left + 3, box->BoxRect.Top + 3); }
};

}  // namespace

TEST_F(CheckBoxTest, SizeHoldsTheBoxTheGapsAndTheCaption) {
    // Caption width, four cells for Grid, plus two 5-pixel gaps and the 13-pixel box; the height
    // is 13, from -93 to -80.
    float width = 4 * kCell + 2 * 5 + 13;
    EXPECT_EQ(box->RelBounds, cRect(100, -93, 100 + width, -80));
    EXPECT_EQ(box->BoxRect, cRect(100, 387, 100 + width, 400));
    EXPECT_EQ(box->GetWithinToolBarWidth(), width);
    theme.CheckBoxMinTextWidth = 50;
    Frame();
    // Raising CheckBoxMinTextWidth to 50 makes the caption count as 50: 50 + 10 + 13 = 73.
    EXPECT_EQ(box->RelBounds.Width(), 50 + 10 + 13);

    cToolBar bar;  // inside a tool bar: half a gap to the right
    bar.Parent = form;
    bar.Theme = &theme;
    bar.Visible = bar.Enabled = true;
    cCheckBox in(&bar, &value, "Grid", 10, 0, 0, true, true);
    // The box is not added to the form, so CalcRelBounds is called directly; its left edge moves
    // by half of a 5-pixel gap, 10 + 2.5.
    in.CalcRelBounds();
    EXPECT_EQ(in.RelBounds.Left, 10 + 2.5f);
}

TEST_F(CheckBoxTest, ALeftClickToggles) {
    cVec2 p = Inside();
    Click(cInputCode::LeftButton, p.x, p.y);
    EXPECT_TRUE(value);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(form->Focus, box);
    ASSERT_EQ(DrawsOf(cTheme::Parts::CheckBox).size(), 1u);
    cTheme::DrawArgs d = DrawsOf(cTheme::Parts::CheckBox)[0];
    EXPECT_TRUE(d.Checked);
    EXPECT_EQ(d.StateTend, 1);
    EXPECT_EQ(d.Text, "Grid");
    EXPECT_TRUE(d.Focused);
}

TEST_F(CheckBoxTest, ReleasedOutsideTheHitBoxLeavesTheBoolAndSaysNothing) {
    cVec2 p = Inside();
    Key(cInputCode::LeftButton, true, p.x, p.y);
    Frame();
    EXPECT_TRUE(DrawsOf(cTheme::Parts::CheckBox)[0].Pressed);
    Move(5, 5);
    Frame();
    // Moving off while the button is held redraws the box unpressed, and the release there then
    // toggles nothing.
    EXPECT_FALSE(DrawsOf(cTheme::Parts::CheckBox)[0].Pressed);
    Key(cInputCode::LeftButton, false, 5, 5);
    Frame();
    EXPECT_FALSE(value);
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(CheckBoxTest, SpaceWhileFocusedTogglesWhereverTheMouseIs) {
    Click(cInputCode::Space, 5, 5);
    EXPECT_FALSE(value) << "not focused";
    form->Focus = box;
    Key(cInputCode::Space, true, 5, 5);
    Frame();
    Key(cInputCode::LeftButton, false, 5, 5);  // another key's release is swallowed
    Frame();
    EXPECT_FALSE(value);
    Key(cInputCode::Space, false, 5, 5);
    Frame();
    // Only the Space release toggles, and it toggles once even though the mouse is at (5, 5).
    EXPECT_TRUE(value);
    EXPECT_EQ(toggles, 1);
}

TEST_F(CheckBoxTest, AMinimisedFormIgnoresEveryButton) {
    form->FormState = 0;
    form->Focus = box;
    cVec2 p = Inside();
    for (int key : {int(cInputCode::LeftButton), int(cInputCode::Space), int(cInputCode::Enter)}) Click(key, p.x, p.y);
    EXPECT_FALSE(value);
    EXPECT_EQ(toggles, 0);
}

// VisibleRate 10 gives a 0.1 s ramp: 0.05 s reaches 0.5, and 0.06 s more overshoots and is clamped
// to 1. Setting the bool directly sends no message.
TEST_F(CheckBoxTest, CheckTendFollowsTheBoolWhoeverChangesIt) {
    theme.VisibleRate = 10;
    value = true;
    Frame(0.05);
    EXPECT_NEAR(box->CheckTend, 0.5f, 1e-5);
    Frame(0.06);
    EXPECT_EQ(box->CheckTend, 1);
    EXPECT_EQ(toggles, 0);
}

TEST_F(CheckBoxTest, RightClickFocusesWithoutToggling) {
    cVec2 p = Inside();
    Click(cInputCode::RightButton, p.x, p.y);
    EXPECT_EQ(form->Focus, box);
    EXPECT_FALSE(value);
}

/* ==== in a real form ==== */

namespace {

typedef orvex_test::FormFixture CheckBoxInForm;

}  // namespace

// A real cForm this time: the box must be added with AddChild, and Frames lets the form lay it out
// before the first click.
TEST_F(CheckBoxInForm, AMinimisedFormIgnoresEveryButton) {
    cForm* form = NewForm(cRect(100, 100, 500, 400));
    bool value = false;
    cCheckBox* box = new cCheckBox(form, &value, "Grid", 10, -10, 0, true, true);
    form->AddChild(box);
    Frames(3);
    cVec2 at(box->BoxRect.Left + 3, box->BoxRect.Top + 3);
    Click(at.x, at.y);
    ASSERT_TRUE(value) << "a normal form passes the click on";
    ASSERT_EQ(form->Focus, box);

    // The minimise is carried out over the following frames, so the state is asserted before any
    // input is tried.
    form->Minimize();
    Frames(3);
    ASSERT_EQ(form->GetFormState(), int(cForm::States::Minimized));
    Click(at.x, at.y);
    Frame(cInputEvent::NewKey(cInputCode::Space, true, at));
    Frame(cInputEvent::NewKey(cInputCode::Space, false, at));
    // Still true from the first click: neither the second click nor the Space press and release
    // toggled it back.
    EXPECT_TRUE(value);
    EXPECT_FALSE(cWidgets::IsCaptured(box));
}
