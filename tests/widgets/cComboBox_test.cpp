/*
 * Drives the combo box and its drop-down list through the ComboTest fixture, one frame per input
 * event, and checks the box's layout, the bound index, the messages the form hears, who holds
 * mouse capture, and the list's highlight, visible rows and lifetime in the widget registry. The
 * Changes helper records the old and new index of each selection change, while the fixture's
 * Messages counts the form log's "msg 3" lines. A list that closes is only deleted after it fades,
 * so tests step one more frame before checking that its slot is empty. Tests that build several
 * boxes free each box (and the pop-up layer) before the next case.
 */
#include "widgets/cComboBox.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/widgets/cComboBoxFixture.h"

using namespace orvex;
using orvex_test::ComboTest;

namespace {

const int LeftButton = cInputCode::LeftButton;
// A point near the middle of the box that MakeCombo places at x 100 to 177 and y 379 to 400, whose
// exact centre is (138.5, 389.5).
const cVec2 kBoxCentre(138, 390);

// The old and new index of every SelectionChanged the form hears.
struct Changes {
    std::vector<std::pair<int, int>> Seen;
    void Listen(orvex_test::FormStub* form) {
        // Replaces the form's message handler, so a test that listens hears only what is recorded
        // here; both values are read as ints, the type of the index the box is bound to.
        form->OnMsg = [this](int, int code, const void* oldValue, const void* newValue) {
            if (code == cWnd::Msgs::SelectionChanged)
                Seen.emplace_back(*static_cast<const int*>(oldValue), *static_cast<const int*>(newValue));
        };
    }
};

}  // namespace

// Twenty numbered items make the box 49 + 5 + 23 = 77 wide, from x 100 to 177; with no items the
// item part is 0 wide, so the box is 28 wide and ends at 128.
TEST_F(ComboTest, BoxIsSizedByTheWidestItemWithTheCaptionBeforeIt) {
    struct Case {
        int items;
        const char* caption;
        bool block;
        cRect box, caption_, relBounds;
    } const cases[] = {
        {20, nullptr, false, cRect(100, -101, 177, -80), cRect::Empty, cRect(100, -101, 177, -80)},
        {0, nullptr, false, cRect(100, -101, 128, -80), cRect::Empty, cRect(100, -101, 128, -80)},  // 0 + 5 + 23
        // "Name": 2 * 6 + 28 wide, ending where the box starts.
        {20, "Name", false, cRect(100, -101, 177, -80), cRect(60, -101, 100, -80), cRect(60, -101, 177, -80)},
        // As a block the whole starts at Pos: caption first, the box after it.
        {20, "Name", true, cRect(140, -101, 217, -80), cRect(100, -101, 140, -80), cRect(100, -101, 217, -80)},
    };
    // Each case builds, lays out and frees its own box, so no case sees another's layout.
    for (const Case& c : cases) {
        auto* combo = Add(new cComboBox(form, &value, c.caption, orvex_test::NumberedItems(c.items), 100, -80, 0, true, true));
        combo->AlignCaptionBlock = c.block;
        Step();
        EXPECT_EQ(combo->BoxRel, c.box) << c.items << (c.caption ? c.caption : "");
        EXPECT_EQ(combo->CaptionRel, c.caption_) << c.items << (c.caption ? c.caption : "");
        EXPECT_EQ(combo->RelBounds, c.relBounds);
        EXPECT_EQ(combo->GetWithinToolBarWidth(), c.relBounds.Width());
        // Absolute y is 480 plus the relative y in the 480-high viewport: -101 becomes 379 and -80
        // becomes 400.
        EXPECT_EQ(combo->Box, cRect(c.box.Left, 379, c.box.Right, 400));
        cWidgets::FreeWidget(combo, true);
    }
}

TEST_F(ComboTest, ListOpensAgainstTheBoxGrownAsAHotBoxGrows) {
    theme.HotGrowth = 2;  // 21 * (4 + 77) / 77 = 22.09 high about y 389.5
    cComboBox* combo = MakeCombo(20);
    // Only the height grows: 22.09 about 389.5 spans 378.45 to 400.55, which rounds outward to 378
    // and 401, while x stays 100 to 177.
    EXPECT_EQ(combo->AnchorRect, cRect(100, 378, 177, 401));
    EXPECT_EQ(combo->AnchorClip, combo->AnchorRect);
}

TEST_F(ComboTest, ShowsTheBoundItemAndNothingForAnIndexOutsideTheItems) {
    cComboBox* combo = MakeCombo(20);
    // In range (3, 19) the item's text is drawn; 20 and 25 lie past the last item and -1 and -7
    // before the first, so the drawn text is empty.
    for (int v : {3, 19, 20, 25, -1, -7}) {
        value = v;
        Step();
        auto draws = DrawsOf(cTheme::Parts::ComboBox);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_STREQ(draws[0].Text.Ptr(), v >= 0 && v < 20 ? combo->Items[v].Ptr() : "") << v;
        EXPECT_EQ(value, v) << "never corrected by drawing";
    }
}

TEST_F(ComboTest, PressDragToTheThirdItemAndReleaseChoosesIt) {
    // With capture mode off, the press on the box opens the list at once and the list takes over
    // the held button.
    theme.ComboBoxCaptureMode = false;
    Changes changes;
    changes.Listen(form);
    cComboBox* combo = MakeCombo(20);
    MoveTo(kBoxCentre.x, kBoxCentre.y);
    Down(LeftButton);
    cComboBoxDropDown* list = ListOf(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(combo->Open);
    EXPECT_TRUE(cWidgets::IsCaptured(list)) << "the press goes on into the list";
    EXPECT_TRUE(DrawsOf(cTheme::Parts::ComboBox)[0].Pressed);
    cVec2 third = RowCentre(list, 2);
    // The path to row 2's centre is split into four frames, each a quarter of the way further, so
    // the list follows the drag rather than a single jump.
    for (int i = 1; i <= 4; i++)
        MoveTo(kBoxCentre.x + (third.x - kBoxCentre.x) * i / 4, kBoxCentre.y + (third.y - kBoxCentre.y) * i / 4);
    EXPECT_EQ(list->Highlight, 2);
    Up(LeftButton);
    EXPECT_EQ(value, 2);
    // The fixture's value starts at 0, so the only change reported is 0 to 2.
    EXPECT_EQ(changes.Seen, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_FALSE(combo->Open);
    EXPECT_FALSE(cWidgets::IsCaptured());
    Step();
    EXPECT_EQ(ListOf(combo), nullptr) << "faded out and deleted";
}

// The release of the opening click lands on the box; the next press on
// the box closes the list and must not open a new one.
TEST_F(ComboTest, ReleaseOnTheBoxKeepsTheListOpenAndASecondPressClosesIt) {
    theme.ComboBoxCaptureMode = false;
    // The same click sequence must behave alike whether the list lives in the form or outside it.
    for (bool inForm : {true, false}) {
        theme.DropDownInForm = inForm;
        cComboBox* combo = MakeCombo(20);
        MoveTo(kBoxCentre.x, kBoxCentre.y);
        Press(LeftButton);
        cComboBoxDropDown* list = ListOf(combo);
        ASSERT_NE(list, nullptr);
        // The slot is kept to show that the second press reuses no new slot.
        int id = combo->DropDownId;
        EXPECT_TRUE(list->Visible && list->SecondChance && combo->Open) << inForm;
        EXPECT_FALSE(cWidgets::IsCaptured());

        Down(LeftButton);
        EXPECT_FALSE(combo->Open) << inForm;
        EXPECT_EQ(combo->DropDownId, id) << "no second list";
        EXPECT_FALSE(IsListShown(combo->DropDownId));
        Up(LeftButton);
        // The extra frame lets the closed list fade out and be deleted.
        Step();
        EXPECT_EQ(ListOf(combo), nullptr);
        EXPECT_FALSE(combo->Open);

        Down(LeftButton);  // a later press opens again
        EXPECT_TRUE(combo->Open) << inForm;
        Up(LeftButton);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(Messages(), 0);
        // Freeing the pop-up layer and the box leaves nothing for the next pass to find.
        cWidgets::FreeLayer(4);
        cWidgets::FreeWidget(combo, true);
    }
}

TEST_F(ComboTest, InCaptureModeTheBoxHoldsThePressAndOpensOnRelease) {
    // Here the box itself holds the press and the list opens only on release, so the list never
    // sees that press.
    cComboBox* combo = MakeCombo(20);  // the standard theme's capture mode
    MoveTo(kBoxCentre.x, kBoxCentre.y);
    Down(LeftButton);
    EXPECT_TRUE(cWidgets::IsCaptured(combo));
    EXPECT_FALSE(combo->Open);
    EXPECT_TRUE(DrawsOf(cTheme::Parts::ComboBox)[0].Pressed);
    EXPECT_FALSE(DrawsOf(cTheme::Parts::ComboBox)[0].Focused) << "no focus mark while held";
    Up(LeftButton);
    EXPECT_TRUE(combo->Open);
    EXPECT_FALSE(cWidgets::IsCaptured());
    cVec2 row = RowCentre(ListOf(combo), 3);
    ClickAt(row.x, row.y);
    EXPECT_EQ(value, 3);
    // Choosing row 3 from 0 is a change, so exactly one message arrives.
    EXPECT_EQ(Messages(), 1);
    EXPECT_FALSE(combo->Open);
}

TEST_F(ComboTest, ArrowKeysStepTheChoiceOfAFocusedClosedBox) {
    struct Case {
        int start, key, expected;
        bool notified;
    } const cases[] = {
        {0, cInputCode::Right, 1, true},   {18, cInputCode::Right, 19, true},
        {19, cInputCode::Right, 19, false},  // at the last: silent
        {5, cInputCode::Left, 4, true},    {0, cInputCode::Left, 0, false},
        {-1, cInputCode::Right, 0, true},  {-1, cInputCode::Left, 0, true},
        {3, 110, 4, true},                 {3, 114, 2, true},  // thumb sticks sideways
        // Far outside the items a step still ends on an item.
        {25, cInputCode::Left, 19, true},  {25, cInputCode::Right, 19, true},
    };
    Changes changes;
    changes.Listen(form);
    cComboBox* combo = MakeCombo(20);
    form->Focus = combo;
    for (const Case& c : cases) {
        value = c.start;
        changes.Seen.clear();
        // The start value is set directly, which sends nothing, then one step is sent as the
        // character event a held key makes.
        Repeat(c.key);
        EXPECT_EQ(value, c.expected) << c.start << " key " << c.key;
        EXPECT_EQ(changes.Seen.size(), c.notified ? 1u : 0u) << c.start << " key " << c.key;
        if (c.notified) {
            EXPECT_EQ(changes.Seen[0], std::make_pair(c.start, c.expected));
        }
        // The box keeps capture until the key's release, which the next line sends.
        EXPECT_TRUE(cWidgets::IsCaptured(combo)) << "held until the key is released";
        Up(c.key);
        EXPECT_FALSE(cWidgets::IsCaptured());
    }
    EXPECT_EQ(ListOf(combo), nullptr) << "stepping never opens the list";
}

TEST_F(ComboTest, SteppingRepeatsWithTheHeldKeyAndIgnoresOthers) {
    cComboBox* combo = MakeCombo(20);
    // Set while the box has no focus, so the following step must be ignored.
    value = 4;
    Repeat(cInputCode::Right);
    EXPECT_EQ(value, 4) << "not focused";
    form->Focus = combo;
    Repeat(cInputCode::Right);
    Repeat(cInputCode::Right);
    // A second key while Right is held is ignored: the value ends at 6, not 5.
    Repeat(cInputCode::Left);  // another key while stepping
    EXPECT_EQ(value, 6);
    // Releasing the ignored key does not end stepping; only releasing Right lets capture go.
    Up(cInputCode::Left);
    EXPECT_TRUE(cWidgets::IsCaptured(combo));
    Up(cInputCode::Right);
    EXPECT_FALSE(cWidgets::IsCaptured());

    cComboBox* empty = Add(new cComboBox(form, &value, nullptr, {}, 300, -80, 0, true, true));
    form->Focus = empty;
    value = -1;
    Repeat(cInputCode::Right);
    EXPECT_EQ(value, -1) << "no items: nothing to step to";
    // Only the two Right steps, 4 to 5 and 5 to 6, sent messages; the ignored Left and the empty
    // box sent none.
    EXPECT_EQ(Messages(), 2);
}

TEST_F(ComboTest, KeyboardOpensTheListWhereTabChoosesAndEscCancels) {
    cComboBox* combo = MakeCombo(20);
    form->Focus = combo;
    MoveTo(600, 20);  // away from box and list
    // Opening takes the Enter press (captured by the box) and its release; a list opened this way
    // records that no mouse opened it.
    auto open = [&] {
        Down(cInputCode::Enter);
        EXPECT_TRUE(cWidgets::IsCaptured(combo));
        Up(cInputCode::Enter);
        EXPECT_TRUE(combo->Open);
        ASSERT_NE(ListOf(combo), nullptr);
        EXPECT_FALSE(ListOf(combo)->OpenedByMouse);
    };
    struct Case {
        int moves;  // Down steps before the closing key
        int closeKey;
        int expected;
        int messages;
    } const cases[] = {
        {2, cInputCode::Tab, 2, 1},
        {3, cInputCode::Esc, 2, 0},
        {3, 119, 2, 0},                 // "(B)"
        {0, cInputCode::Tab, 2, 0},     // the same item: silent
        {9, cInputCode::Tab, 11, 1},
    };
    // Messages accumulate over the cases, so the running total is compared rather than each case's
    // count.
    int total = 0;
    for (const Case& c : cases) {
        open();
        // Each list opens with the current value highlighted: starting from 2, nine Down steps
        // reach 11.
        for (int i = 0; i < c.moves; i++) Repeat(cInputCode::Down);
        Press(c.closeKey);
        total += c.messages;
        EXPECT_EQ(value, c.expected) << c.moves << " then " << c.closeKey;
        EXPECT_EQ(Messages(), total);
        EXPECT_FALSE(combo->Open);
        Step();
        EXPECT_EQ(ListOf(combo), nullptr);
    }
    // Enter pressed and released on the open list chooses too.
    open();
    // From 11 one Up reaches 10, and Enter on the open list chooses it.
    Repeat(cInputCode::Up);
    Press(cInputCode::Enter);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(combo->Open);
}

TEST_F(ComboTest, ListKeysKeepTheHighlightOnTheItemsAndInView) {
    cComboBox* combo = MakeCombo(20);
    cComboBoxDropDown* list = OpenByKey(combo);
    Repeat(cInputCode::Up);
    EXPECT_EQ(list->Highlight, 0);
    // Eight Down steps from 0 reach 8; with eight rows showing, item 8 is in view only if rows 1
    // to 8 show.
    for (int i = 0; i < 8; i++) Repeat(cInputCode::Down);
    EXPECT_EQ(list->Highlight, 8);
    EXPECT_EQ(list->FirstRow, 1) << "scrolled to keep it in view";
    EXPECT_EQ(list->LastRow, 8);
    // The highlight stops at the last item, 19, and the first visible row becomes 19 - 8 + 1 = 12.
    for (int i = 0; i < 30; i++) Repeat(cInputCode::Down);
    EXPECT_EQ(list->Highlight, 19);
    EXPECT_EQ(list->FirstRow, 12);
    auto draws = DrawsOf(cTheme::Parts::DropDownList);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].Items.Count(), 8);
    EXPECT_STREQ(draws[0].Items[0].Ptr(), "Item 12");
    // The drawn list holds only the visible rows, so item 19 is drawn at index 19 - 12 = 7 with
    // the list's own rectangle for item 19.
    EXPECT_EQ(draws[0].Selected, 7);
    EXPECT_EQ(draws[0].ItemRects[7], list->ItemRects[19]);
}

TEST_F(ComboTest, AnIndexOutsideTheItemsOpensWithNothingHighlighted) {
    Changes changes;
    changes.Listen(form);
    cComboBox* combo = MakeCombo(20);
    value = 25;
    EXPECT_EQ(OpenByKey(combo)->Highlight, -1);
    Press(cInputCode::Tab);
    EXPECT_EQ(value, 25) << "nothing highlighted: nothing chosen";
    // Tab closed the list; Enter opens it again, still with nothing highlighted.
    Press(cInputCode::Enter);
    // Up from no highlight lands on the first item, so the following Tab chooses 0 and reports 25
    // to 0.
    Repeat(cInputCode::Up);
    EXPECT_EQ(ListOf(combo)->Highlight, 0);
    Press(cInputCode::Tab);
    EXPECT_EQ(changes.Seen, (std::vector<std::pair<int, int>>{{25, 0}}));

    cComboBox* empty = Add(new cComboBox(form, &value, nullptr, {}, 300, -80, 0, true, true));
    Step();
    value = -1;
    cComboBoxDropDown* list = OpenByKey(empty);
    // One row of 16 pixels plus a border of 1 above and below gives 18.
    EXPECT_EQ(list->Bounds.Height(), 18) << "one empty row";
    for (int key : {cInputCode::Up, cInputCode::Down}) {
        Repeat(key);
        EXPECT_EQ(list->Highlight, -1);
    }
    Press(cInputCode::Tab);
    EXPECT_EQ(value, -1);
    // Up, Down and Tab with no item to highlight leave the index and send nothing, so the count
    // stays at the one earlier change.
    EXPECT_EQ(changes.Seen.size(), 1u);
}

// The slot of the list opened last may hold a newer widget by the time the
// box is destroyed.
TEST_F(ComboTest, DestroyingTheBoxDetachesOnlyItsOwnList) {
    cComboBox* combo = MakeCombo(20);
    cComboBoxDropDown* list = OpenByKey(combo);
    int listId = combo->DropDownId;
    // Freeing the box while its list is open clears the list's pointer back to it, so keys still
    // reach the list but choose for no box.
    cWidgets::FreeWidget(combo, true);
    EXPECT_EQ(list->Combo, nullptr);
    Repeat(cInputCode::Down);
    Press(cInputCode::Tab);  // chooses for nobody
    EXPECT_FALSE(IsListShown(listId));
    Step();
    EXPECT_EQ(Messages(), 0);

    cComboBox* first = MakeCombo(20);
    OpenByKey(first);
    Press(cInputCode::Esc);
    Step();
    ASSERT_EQ(ListOf(first), nullptr);
    // The first box's list is gone, so its slot is free for the next widget registered.
    int reused = first->DropDownId;
    auto* second = Add(new cComboBox(form, &value, nullptr, orvex_test::NumberedItems(3), 300, -80, 0, true, true));
    Step();
    OpenByKey(second);
    ASSERT_EQ(second->DropDownId, reused) << "the freed slot is taken again";
    // The first box still names the reused slot; freeing it must leave the second box's list
    // attached to the second box.
    cWidgets::FreeWidget(first, true);
    EXPECT_EQ(ListOf(second)->Combo, second);
    Press(cInputCode::Esc);
    EXPECT_FALSE(second->Open);
}

// A list still fading out when the box opens a new one keeps no pointer to
// a box that is destroyed meanwhile.
TEST_F(ComboTest, AListFadingOutOutlivesItsBox) {
    theme.VisibleRate = 1;  // a second to fade
    cComboBox* combo = MakeCombo(20);
    cComboBoxDropDown* old = OpenByKey(combo);
    for (int i = 0; i < 20; i++) Step();  // fully shown would take 50 frames
    Press(cInputCode::Esc);
    // Esc only starts the fade, so the old list is still registered when Enter opens a new one.
    ASSERT_FALSE(old->IsDead());
    Press(cInputCode::Enter);
    EXPECT_NE(ListOf(combo), old);
    EXPECT_EQ(old->Combo, nullptr);
    cWidgets::FreeWidget(combo, true);
    // Moves over y 300 to 296, inside the 249 to 379 span that eight rows of 16 plus a border of 1
    // give a list below the box, while the old list is still fading.
    for (int i = 0; i < 5; i++) MoveTo(130, 300 - i);
    EXPECT_EQ(Messages(), 0);
}
