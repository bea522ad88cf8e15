/*
 * Drives cEdit fields bound to an int, a float or a string on a stub form and checks layout,
 * commits with clamping and linked ranges, caret, selection and undo, cancelling, unbinding, the X
 * clipboard and tabbing in a real form. Every input goes through fixture helpers with a frame
 * after each event, and the first click on a field starts editing with everything selected, so
 * typed text replaces the whole value. The form's message handler turns each change message into a
 * "<code> <old>-><new>" line in msgs, which tests compare with the messages they expect; the
 * form's Log records tab navigation.
 */
#include "widgets/cEdit.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>

#include "io/cIO.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/widgets/ControlFixture.h"
#include "tests/widgets/FormFixture.h"
#include "widgets/cForm.h"

using namespace orvex;
using orvex_test::kCell;

namespace {

/*
================================================================================
EditTest

Fields stand with their upper left corner at (100, 400): a number field is
75 x 21, a string field 250 x 21, and the text starts 5 px in, so the
boundary before character k lies at x = 105 + 7k while nothing scrolls.
================================================================================
*/
class EditTest : public orvex_test::ControlTest {
protected:
    int number = 5;
    float real = 0;
    cStr text;
    // Any other message code still pushes an empty line, so an unexpected message shows up as ""
    // in a comparison.
    std::vector<std::string> msgs;  // "<code> <old>-><new>"

    void SetUp() override {
        ControlTest::SetUp();
        orvex_test::AddCellFont("Tahoma 8");  // what a paste keeps
        form->OnMsg = [this](int id, int code, const void* o, const void* n) {
            char line[128] = "";
            if (code == cWnd::Msgs::EditIntChanged)
                snprintf(line, sizeof(line), "6 %d->%d", *(const int*)o, *(const int*)n);
            if (code == cWnd::Msgs::EditFloatChanged)
                snprintf(line, sizeof(line), "7 %g->%g", *(const float*)o, *(const float*)n);
            if (code == cWnd::Msgs::EditStringChanged)
                snprintf(line, sizeof(line), "8 %s->%s", (const char*)o, (const char*)n);
            msgs.push_back(line);
            // Each change message must name a sender.
            EXPECT_NE(id, -1);
        };
    }
    template <class T>
    cEdit* MakeEdit(T* value, float x = 100, float y = -80) {
        cEdit* e = Add(new cEdit(form, value, nullptr, x, y, 0, true, true));
        Frame();
        return e;
    }
    // With kCell 7 and no scroll, k = 2 gives 100 + 5 + 14 = 119; a negative ScrollX moves every
    // boundary left by that much.
    static float Boundary(const cEdit* e, int k) { return e->Rect.Left + 5 + kCell * k + e->ScrollX; }
    // A left click before character k of the field.
    void ClickAt(const cEdit* e, int k) {
        float y = e->Rect.Top + 5;
        Key(cInputCode::LeftButton, true, Boundary(e, k), y);
        Frame();
        Key(cInputCode::LeftButton, false, Boundary(e, k), y);
        Frame();
    }
    void StartEditing(const cEdit* e) {
        ClickAt(e, 0);
        ASSERT_TRUE(e->IsEditing());
    }
    // Select all and type over it, then end with a key press.
    void Enter(cEdit* e, const char* typed, int key = cInputCode::Enter) {
        // The first click selects everything, so the typed text replaces the whole value before
        // the ending key's press and release.
        StartEditing(e);
        Type(typed);
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
    // The last frame's draw of the field, or of the last field drawn.
    cTheme::DrawArgs LastDraw(const cEdit* e = nullptr) const {
        // With a field given, the draw whose rectangle matches it; the expectation fails if that
        // field drew nothing, or if nothing was drawn at all.
        std::vector<cTheme::DrawArgs> d = DrawsOf(cTheme::Parts::Edit);
        for (size_t i = 0; e && i < d.size(); i++)
            if (d[i].Rect == e->Rect) return d[i];
        EXPECT_TRUE(!d.empty() && !e);
        return d.empty() ? cTheme::DrawArgs() : d.back();
    }
    void ExpectSelection(const cEdit* e, int caret, int start, int length) {
        EXPECT_EQ(e->Caret, caret);
        EXPECT_EQ(e->SelStart, start);
        EXPECT_EQ(e->SelLength, length);
    }
};

// With a display of its own: the clipboard is the X server's.
class EditClipboardTest : public EditTest {
protected:
    std::unique_ptr<orvex_test::PrivateDisplay> display;

    void SetUp() override {
        EditTest::SetUp();
        display = std::make_unique<orvex_test::PrivateDisplay>();
        ASSERT_TRUE(display->Opened());
    }
    // Control held for one shortcut: its key press, or the character event
    // the keyboard poll sends for it.
    void Shortcut(char letter, bool asChar) {
        // Control is held through the key state for one frame before the letter arrives and
        // released after it; letters map to consecutive codes from A.
        keys.Press(cInputCode::Control);
        Frame();
        int code = cInputCode::A + (letter - 'A');
        if (asChar) {
            KeyChar(code);
        } else {
            Key(code, true);
        }
        Frame();
        keys.Release(cInputCode::Control);
    }
    static std::string Clipboard() {
        cStr t;
        cIO::CopyFromClipboard(&t);
        return t.Ptr();
    }
};

}  // namespace

/* ==== layout ==== */

TEST_F(EditTest, FieldSizeFromTheBindingAndACaptionLeftOfIt) {
    // A number field is 75 wide (100 to 175), a string field 250 wide; y -200 gives absolute 280
    // and 280 - 21 = 259.
    cEdit* n = MakeEdit(&number);
    EXPECT_EQ(n->Rect, cRect(100, 379, 175, 400));
    cEdit* s = MakeEdit(&text, 100, -200);
    EXPECT_EQ(s->Rect, cRect(100, 259, 350, 280));
    s->Unbind();
    Frame();
    EXPECT_EQ(s->Rect, cRect(100, 259, 350, 280)) << "an unbound string field keeps its width";

    cEdit* c = Add(new cEdit(form, &number, "Size", 100, -300, 0, true, true));
    Frame();
    // "Size" has 4 cells of 7 plus 12, so the caption spans 60 to 100 and ends where the field
    // starts.
    float w = 4 * kCell + 12;
    EXPECT_EQ(c->CaptionRel, cRect(100 - w, -321, 100, -300));
    EXPECT_EQ(c->RelBounds, cRect(100 - w, -321, 175, -300));
    EXPECT_EQ(c->CaptionRect, cRect(100 - w, 159, 100, 180));
    EXPECT_EQ(LastDraw().Caption, "Size");

    // As one block: the inset is taken off the left, then the whole is
    // anchored at Pos with the field at its right end.
    c->AlignCaptionBlock = true;
    Frame();
    // block = 40 + 75 - 5 = 110, so the whole spans 95 to 210 and the field 135 to 210.
    float block = w + 75 - 5;
    EXPECT_EQ(c->RelBounds, cRect(100 + block - 75 - w, -321, 100 + block, -300));
    EXPECT_EQ(c->FieldRel, cRect(100 + block - 75, -321, 100 + block, -300));
}

/* ==== commit ==== */

TEST_F(EditTest, CommitParsesClampsWritesAndNotifies) {
    int lo = 0, hi = 10;
    struct Case {
        const char* name;
        const char* typed;
        int start;
        bool limits;
        const char* message;  // "" for none
        const char* shown;    // once editing ended
    } const ints[] = {
        {"plain", "42", 5, false, "6 5->42", "42"},
        {"not a number", "abc", 5, false, "", "5"},
        {"clamped", "25", 5, true, "6 5->10", "10"},
        {"clamped to the value it has", "25", 10, true, "", "10"},
        {"below", "-3", 5, true, "6 5->0", "0"},
        {"out of int range", "9999999999", 5, false, "", "5"},
    };
    // Each case gets a fresh field started at its own value and freed afterwards.
    for (const Case& c : ints) {
        number = c.start;
        msgs.clear();
        cEdit* e = MakeEdit(&number);
        if (c.limits) {
            e->IntMin = &lo;
            e->IntMax = &hi;
        }
        Enter(e, c.typed);
        EXPECT_FALSE(e->IsEditing()) << c.name;
        EXPECT_EQ(msgs, (c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{})) << c.name;
        EXPECT_EQ(LastDraw().Text, c.shown) << c.name;
        cWidgets::FreeWidget(e, true);
    }

    msgs.clear();
    // A float commit from 0 to 12.5 reports "7 0->12.5", and the field shows three decimals.
    cEdit* f = MakeEdit(&real);
    Enter(f, "12,5");
    EXPECT_EQ(real, 12.5f) << "a comma reads as the decimal mark";
    EXPECT_EQ(msgs, std::vector<std::string>{"7 0->12.5"});
    EXPECT_EQ(LastDraw().Text, "12.500");

    msgs.clear();
    text = "old";
    cEdit* s = MakeEdit(&text, 100, -200);
    Enter(s, "new");
    EXPECT_EQ(text, "new");
    EXPECT_EQ(msgs, std::vector<std::string>{"8 old->new"});
    // Typing nothing over the selection keeps the old text, so there is no change to commit.
    Enter(s, "");
    EXPECT_EQ(msgs.size(), 1u) << "the text as it was: nothing to commit";
    // Delete with everything selected empties the text, which is then committed as a real change.
    StartEditing(s);
    KeyChar(cInputCode::Delete);
    Key(cInputCode::Enter, true);
    Frame();
    EXPECT_EQ(msgs.back(), "8 new->") << "an empty text arrives as \"\", not null";
}

TEST_F(EditTest, EscCancelsAndTheFieldShowsTheValueAgain) {
    cEdit* e = MakeEdit(&number);
    StartEditing(e);
    Type("77");
    Frame();
    EXPECT_EQ(LastDraw().Text, "77");
    // The field draws pressed while editing.
    EXPECT_TRUE(LastDraw().Pressed);
    Key(cInputCode::Esc, true);
    Frame();
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(LastDraw().Text, "5");
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(msgs.empty());
}

// Every way out of editing but Esc commits; the navigation keys then move
// the form's focus on.
TEST_F(EditTest, EndingKeysCommitAndNavigate) {
    struct Case {
        int key;
        bool asChar;  // an editing key arrives as a character event
        const char* after;
    } const cases[] = {
        {cInputCode::Enter, false, ""},
        {cInputCode::GamepadA, false, ""},
        {cInputCode::Start, false, ""},
        {cInputCode::Tab, true, "tab"},
        {cInputCode::Down, true, "tab"},
        {cInputCode::LeftThumbDown, true, "tab"},
        {cInputCode::RightThumbDown, true, "tab"},
        {cInputCode::Up, true, "back tab"},
        {cInputCode::LeftThumbUp, true, "back tab"},
        {cInputCode::RightThumbUp, true, "back tab"},
    };
    cEdit* e = MakeEdit(&number);
    int v = 10;
    for (const Case& c : cases) {
        form->Log.clear();
        StartEditing(e);
        // Each pass types a value one higher than the last, so every commit is a change and logs
        // exactly one "msg 6".
        Type(std::to_string(++v).c_str());
        if (c.asChar) {
            KeyChar(c.key);
        } else {
            Key(c.key, true);
        }
        Frame();
        EXPECT_EQ(number, v) << c.key;
        EXPECT_FALSE(e->IsEditing()) << c.key;
        std::vector<std::string> expected{"msg 6"};
        if (c.after[0]) expected.push_back(c.after);
        EXPECT_EQ(form->Log, expected) << c.key;
    }
}

TEST_F(EditTest, TheWheelCommitsAndGoesOnToTheWindowBehind) {
    cEdit* e = MakeEdit(&number);
    StartEditing(e);
    Type("8");
    Frame();
    // False: the field does not keep the wheel, yet ending the edit still commits 8.
    EXPECT_FALSE(e->OnButtonDown(cInputCode::WheelDown));
    Frame();
    EXPECT_EQ(number, 8);
    EXPECT_FALSE(e->IsEditing());
}

TEST_F(EditTest, AClickElsewhereCommitsAndPassesTheClickOn) {
    cEdit* e = MakeEdit(&number);
    StartEditing(e);
    Type("9");
    Frame();
    // A right press far outside the field ends editing with a commit.
    Key(cInputCode::RightButton, true, 400, 50);
    Frame();
    EXPECT_EQ(number, 9);
    EXPECT_FALSE(e->IsEditing());
}

TEST_F(EditTest, ValueChangedElsewhereIsPulledIntoTheLimitsSilently) {
    int lo = 0, hi = 10;
    cEdit* e = MakeEdit(&number);
    e->IntMin = &lo;
    e->IntMax = &hi;
    number = 50;
    Frame();
    // Values changed outside are pulled into the limits on the next frame: 50 becomes 10 and -7
    // becomes -1, with no message.
    EXPECT_EQ(number, 10);
    EXPECT_EQ(LastDraw().Text, "10");
    float flo = -1, fhi = 1;
    cEdit* f = MakeEdit(&real);
    f->FloatMin = &flo;
    f->FloatMax = &fhi;
    real = -7;
    Frame();
    EXPECT_EQ(real, -1);
    EXPECT_TRUE(msgs.empty());
}

TEST_F(EditTest, LinkedRangeKeepsTheOtherEndBeyondSilently) {
    int imin = 0, imax = 5;
    cEdit* lo = MakeEdit(&imin);
    cEdit* up = MakeEdit(&imax, 300);
    lo->Upper = up;
    up->Lower = lo;
    Enter(lo, "7");
    // Committing 7 in the lower field pushes the upper to one above it, 8; committing 3 in the
    // upper pushes the lower to 2.
    EXPECT_EQ(imax, 8);
    EXPECT_EQ(msgs, std::vector<std::string>{"6 0->7"}) << "the other edit sends nothing";
    msgs.clear();
    Enter(up, "3");
    EXPECT_EQ(imin, 2);
    EXPECT_EQ(msgs, std::vector<std::string>{"6 8->3"});

    float fmin = 0, fmax = 5;
    cEdit* flo = MakeEdit(&fmin, 100, -200);
    cEdit* fup = MakeEdit(&fmax, 300, -200);
    flo->Upper = fup;
    fup->Lower = flo;
    Enter(flo, "7");
    // Floats keep a gap of cEdit::Epsilon rather than 1: 7 pushes the upper to 7 + Epsilon, and 2
    // pushes the lower to 2 - Epsilon.
    EXPECT_EQ(fmax, 7 + cEdit::Epsilon);
    EXPECT_FLOAT_EQ(fmax, 7.001f);
    Enter(fup, "2");
    EXPECT_EQ(fmin, 2 - cEdit::Epsilon);
}

// The link rule saturates instead of wrapping at the ends of the int range.
TEST_F(EditTest, LinkedRangeAtTheIntLimitsSaturates) {
    int imin = 0, imax = 5;
    cEdit* lo = MakeEdit(&imin);
    cEdit* up = MakeEdit(&imax, 300);
    lo->Upper = up;
    up->Lower = lo;
    Enter(lo, "2147483647");
    // INT_MAX has no value above it, so the upper end takes INT_MAX too; at INT_MIN the lower end
    // likewise stays INT_MIN.
    EXPECT_EQ(imin, INT_MAX);
    EXPECT_EQ(imax, INT_MAX) << "no room above: not INT_MIN";
    Enter(up, "-2147483648");
    EXPECT_EQ(imax, INT_MIN);
    EXPECT_EQ(imin, INT_MIN) << "no room below: not INT_MAX";
}

// A float shown rounded ("0.000") and left alone must not be written back.
TEST_F(EditTest, TabbingThroughAFloatFieldChangesNothing) {
    real = 0.0004f;
    cEdit* e = MakeEdit(&real);
    EXPECT_EQ(LastDraw().Text, "0.000");
    // Tabbing in starts editing with the rounded text; Tab straight out must leave 0.0004
    // unwritten and only log the navigation.
    e->OnTabStop();
    Frame();
    EXPECT_TRUE(e->IsEditing());
    KeyChar(cInputCode::Tab);
    Frame();
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(real, 0.0004f);
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(form->Log, std::vector<std::string>{"tab"});
}

/* ==== caret, selection, undo ==== */

TEST_F(EditTest, FirstClickSelectsAllThenClicksPlaceTheCaret) {
    number = 12345;
    cEdit* e = MakeEdit(&number);
    ClickAt(e, 2);
    // The first click, though aimed before character 2, selects all five digits with the caret at
    // the end.
    ExpectSelection(e, 5, 0, 5);
    EXPECT_EQ(form->Focus, e);
    cTheme::DrawArgs d = LastDraw();
    EXPECT_EQ(d.CaretPos, 5);
    EXPECT_EQ(d.SelLength, 5);
    EXPECT_TRUE(d.Pressed);
    ClickAt(e, 2);
    // Once editing, a click places the caret at boundary 2 and clears the selection.
    ExpectSelection(e, 2, 0, 0);
    // A double click with nothing selected selects all.
    cInputEvent* press = cInputEvent::NewKey(cInputCode::LeftButton, true, cVec2(Boundary(e, 1), e->Rect.Top + 5));
    press->KeyMouse.DoubleClick = true;
    Queue(press);
    Frame();
    ExpectSelection(e, 5, 0, 5);
    cInput::Cursor::Enum cursor = cInput::Cursor::Arrow;
    EXPECT_TRUE(e->OnSetCursor(&cursor));
    EXPECT_EQ(cursor, cInput::Cursor::TextBeam);
}

TEST_F(EditTest, CaretGoesToTheNearestBoundaryAndTiesGoEarlier) {
    text = "abcd";
    cEdit* e = MakeEdit(&text);
    struct Case {
        float x;
        int caret;
    } const cases[] = {{0, 0}, {105, 0}, {105 + 3.5f, 0}, {105 + 3.6f, 1}, {105 + 14, 2}, {133, 4}, {500, 4}};
    // x 105 is boundary 0; 108.5 lies exactly halfway to 112 and goes to 0, 108.6 to 1; 119 is
    // boundary 2; 133 is 105 + 28, the end of "abcd"; points before or past the text give 0 or 4.
    for (const Case& c : cases) EXPECT_EQ(e->ToCarriagePos(c.x), c.caret) << c.x;
}

TEST_F(EditTest, ShiftArrowsHomeAndEndGrowAndShrinkTheSelection) {
    number = 12345;
    cEdit* e = MakeEdit(&number);
    StartEditing(e);
    // The caret goes to 3, which becomes the anchor each Shift step extends from.
    ClickAt(e, 3);
    keys.Press(cInputCode::Shift);
    Frame();
    struct Step {
        int key;
        bool asChar;
        int caret, start, length;
    } const steps[] = {
        {cInputCode::Left, true, 2, 2, 1},   // character 2
        {cInputCode::Right, true, 3, 0, 0},  // and back: nothing selected
        {cInputCode::Right, true, 4, 3, 1},
        {cInputCode::Home, false, 0, 0, 3},  // from the anchor at 3
        {cInputCode::End, false, 5, 3, 2},
        {cInputCode::Left, true, 4, 3, 1},
        {cInputCode::Left, true, 3, 0, 0},
    };
    for (const Step& s : steps) {
        if (s.asChar) {
            KeyChar(s.key);
        } else {
            // Home and End arrive as key presses, the arrows as character events.
            Key(s.key, true);
        }
        Frame();
        ExpectSelection(e, s.caret, s.start, s.length);
    }
    keys.Release(cInputCode::Shift);
    Frame();
    KeyChar(cInputCode::Left);
    KeyChar(cInputCode::Left);
    KeyChar(cInputCode::Left);
    KeyChar(cInputCode::Left);  // stays at 0
    Frame();
    ExpectSelection(e, 0, 0, 0);
}

TEST_F(EditTest, DraggingSelectsAndSwallowsKeysUntilTheRelease) {
    text = "abcdef";
    cEdit* e = MakeEdit(&text);
    StartEditing(e);
    float y = e->Rect.Top + 5;
    // Pressing at boundary 4 and dragging to 1 selects characters 1 to 3 with the caret at 1.
    Key(cInputCode::LeftButton, true, Boundary(e, 4), y);
    Frame();
    Move(Boundary(e, 1), y);
    Frame();
    ExpectSelection(e, 1, 1, 3);
    // Typing, Backspace and Esc arrive while the button is still held and must all be ignored.
    Type("x");
    KeyChar(cInputCode::BackSpace);
    Key(cInputCode::Esc, true);
    Frame();
    EXPECT_TRUE(e->IsEditing()) << "Esc swallowed while dragging";
    EXPECT_EQ(e->Text, "abcdef");
    Move(Boundary(e, 6), y);  // past the anchor
    Frame();
    ExpectSelection(e, 6, 4, 2);
    Key(cInputCode::LeftButton, false, Boundary(e, 6), y);
    // After the release, typing replaces the selected "ef" (4 to 6).
    Type("X");
    Frame();
    EXPECT_EQ(e->Text, "abcdX");
}

TEST_F(EditTest, TypingDeletingAndUndo) {
    text = "abc";
    cEdit* e = MakeEdit(&text);
    StartEditing(e);
    ClickAt(e, 1);
    Type("XY");  // abc -> aXYbc
    KeyChar(cInputCode::BackSpace);  // aXbc
    KeyChar(cInputCode::Delete);     // aXc
    Frame();
    EXPECT_EQ(e->Text, "aXc");
    EXPECT_EQ(e->Caret, 2);
    keys.Press(cInputCode::Control);
    Frame();
    // Each Ctrl+Z character event undoes one edit: Delete, Backspace, Y, then X, leaving "abc"; a
    // fifth with nothing left to undo keeps "abc".
    const char* undone[] = {"aXbc", "aXYbc", "aXbc", "abc", "abc"};
    for (const char* expected : undone) {
        KeyChar(cInputCode::A + ('Z' - 'A'));
        Frame();
        EXPECT_EQ(e->Text, expected);
        EXPECT_LE(e->Caret, e->Text.Length);
    }
    keys.Release(cInputCode::Control);
    Frame();
    Key(cInputCode::Enter, true);
    Frame();
    EXPECT_TRUE(msgs.empty()) << "undone back to the start: nothing to commit";
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInView) {
    cEdit* e = MakeEdit(&text);  // text area 105 .. 344 (inset 5, margin 1)
    StartEditing(e);
    Type("0123456789012345678901234567890123456789");  // 280 px
    Frame();
    // The text area is 239 wide and 40 characters take 280, so the text scrolls by 239 - 280 = -41
    // to keep the caret at the end in view.
    EXPECT_EQ(e->ScrollX, 239 - 280);
    EXPECT_EQ(LastDraw().ScrollX, 239 - 280);
    // The right edge of the text area now falls on boundary 40, the text's end.
    EXPECT_EQ(e->ToCarriagePos(344), 40);
    EXPECT_EQ(e->ToCarriagePos(105), 6) << "41 px scrolled: character 6 starts at 106";
    Key(cInputCode::Home, true);
    Frame();
    EXPECT_EQ(e->ScrollX, 0);
    Key(cInputCode::Enter, true);
    Frame();
    EXPECT_EQ(e->ScrollX, 0) << "a field not being edited does not scroll";
}

/* ==== hidden, unbound, indices ==== */

TEST_F(EditTest, HiddenOrDisabledWhileEditingCancelsAndLetsGo) {
    // Pass 0 hides the form, pass 1 disables the field; either must end editing, release capture
    // and drop the undo history.
    for (int pass = 0; pass < 2; pass++) {
        cEdit* e = MakeEdit(&number);
        StartEditing(e);
        Type("66");
        Frame();
        (pass ? e->Enabled : form->Visible) = false;
        Frame();
        EXPECT_FALSE(cWidgets::IsCaptured()) << pass;
        EXPECT_TRUE(e->Undos.IsEmpty());
        (pass ? e->Enabled : form->Visible) = true;
        Key(cInputCode::Enter, true);
        Frame();
        // Enter after showing or enabling the field again commits nothing.
        EXPECT_EQ(number, 5) << "cancelled, not committed";
        EXPECT_EQ(LastDraw().Text, "5");
        cWidgets::FreeWidget(e, true);
    }
    EXPECT_TRUE(msgs.empty());
}

TEST_F(EditTest, UnboundFieldKeepsItsTextAndCommitsNothing) {
    int imax = 9;
    cEdit* e = MakeEdit(&number);
    cEdit* up = MakeEdit(&imax, 300);
    e->Upper = up;
    // The field still links to an upper edit whose variable is gone, so committing 12 must leave
    // imax at 9.
    up->Unbind();  // the linked edit's variable goes first
    Enter(e, "12");
    EXPECT_EQ(number, 12);
    EXPECT_EQ(imax, 9);
    EXPECT_EQ(msgs, std::vector<std::string>{"6 5->12"});
    msgs.clear();

    StartEditing(e);
    Type("34");
    Frame();
    // Unbound mid-edit: the Enter that follows writes nothing and sends nothing.
    e->Unbind();
    Key(cInputCode::Enter, true);
    Frame();
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(LastDraw(e).Text, "34") << "the last text stays";
    // Called directly on the unbound field, these write nothing back to number either.
    e->SetValueFromBuffer();
    e->Clamp();
    e->NotifySibling();
    EXPECT_EQ(number, 12);
}

TEST_F(EditTest, IndicesStayInsideTheTextWhenTheValueShrinks) {
    number = 123456;
    cEdit* e = MakeEdit(&number);
    StartEditing(e);
    KeyChar(cInputCode::Left);
    Key(cInputCode::Esc, true);
    Frame();
    // The value shrinks from six characters to one while the caret and selection point further in;
    // drawing keeps them inside "7".
    number = 7;
    Frame();
    cTheme::DrawArgs d = LastDraw();
    EXPECT_EQ(d.Text, "7");
    EXPECT_LE(d.CaretPos, 1);
    EXPECT_EQ(d.SelStart, 0);
    EXPECT_EQ(d.SelLength, 0);

    e->Text = "abcdef";
    e->SelStart = 4;
    e->SelLength = 0;
    // The undo record holds a start of 4 with no selection, and undoing it gives a start of 0.
    e->RecordUndo();
    e->Text = "";
    e->Undo();
    EXPECT_EQ(e->SelStart, 0) << "no selection means a start of 0";
}

TEST_F(EditTest, CaptionClickFocusesWithoutEditing) {
    cEdit* e = Add(new cEdit(form, &number, "Size", 100, -80, 0, true, true));
    Frame();
    // A click on the caption only moves the focus to the field.
    Click(cInputCode::LeftButton, e->CaptionRect.Left + 2, e->CaptionRect.Top + 2);
    EXPECT_EQ(form->Focus, e);
    EXPECT_FALSE(e->IsEditing());
    Click(cInputCode::RightButton, e->Rect.Left + 2, e->Rect.Top + 2);
    EXPECT_FALSE(e->IsEditing()) << "only the left button starts editing";
}

/* ==== clipboard ==== */

TEST_F(EditClipboardTest, CopyCutAndPasteThroughTheXClipboard) {
    text = "hello world";
    cEdit* e = MakeEdit(&text);
    StartEditing(e);
    // Editing starts with everything selected, so the copy takes the whole text.
    Shortcut('C', false);
    EXPECT_EQ(Clipboard(), "hello world");

    // Shift+End from boundary 5 selects " world", which the cut then removes.
    ClickAt(e, 5);
    keys.Press(cInputCode::Shift);
    Key(cInputCode::End, true);
    Frame();
    keys.Release(cInputCode::Shift);
    Shortcut('X', false);  // " world"
    EXPECT_EQ(Clipboard(), " world");
    EXPECT_EQ(e->Text, "hello");

    // Characters the font has no glyph for are dropped; the paste replaces
    // the selection.
    cIO::CopyToClipboard("A\tB\nC");
    Key(cInputCode::Home, true);
    Frame();
    keys.Press(cInputCode::Shift);
    // Shift+Right from the start selects the "h", so the paste of "ABC" replaces it.
    KeyChar(cInputCode::Right);
    Frame();
    keys.Release(cInputCode::Shift);
    Shortcut('V', true);
    EXPECT_EQ(e->Text, "ABCello");
    EXPECT_EQ(e->Caret, 3);
    // One undo takes the whole paste back.
    Shortcut('Z', true);
    EXPECT_EQ(e->Text, "hello");
    Shortcut('A', false);
    ExpectSelection(e, 5, 0, 5);
}

TEST_F(EditClipboardTest, ForcedReadOnlySelectsAndCopiesButChangesNothing) {
    text = "fixed";
    cEdit* e = MakeEdit(&text);
    e->ForceReadOnly = true;
    Frame();
    EXPECT_TRUE(LastDraw().ReadOnly);
    // Clearing ReadOnly does nothing while ForceReadOnly is set; the frame sets it back, as
    // checked below.
    e->ReadOnly = false;  // the owner cannot lift it
    StartEditing(e);
    cIO::CopyToClipboard("pasted");
    // Typing, Backspace, paste, cut, Delete and undo all must leave "fixed" untouched.
    Type("x");
    KeyChar(cInputCode::BackSpace);
    Shortcut('V', true);
    Shortcut('X', false);
    ClickAt(e, 2);
    KeyChar(cInputCode::Delete);
    KeyChar(cInputCode::BackSpace);
    Shortcut('Z', true);
    Frame();
    EXPECT_EQ(e->Text, "fixed");
    EXPECT_EQ(Clipboard(), "pasted") << "the cut copied nothing";
    EXPECT_TRUE(e->ReadOnly);
    Shortcut('A', false);
    Shortcut('C', false);
    EXPECT_EQ(Clipboard(), "fixed");
    KeyChar(cInputCode::Left);
    Frame();
    // The caret still moves: Left after select all moves it from 5 to 4.
    EXPECT_EQ(e->Caret, 4);
    Key(cInputCode::Enter, true);
    Frame();
    EXPECT_TRUE(msgs.empty());
}

/* ==== in a real form ==== */

namespace {

typedef orvex_test::FormFixture EditInForm;

}  // namespace

TEST_F(EditInForm, TabCommitsAndStartsEditingTheNextField) {
    cForm* form = NewForm(cRect(100, 100, 500, 400));
    int a = 1, b = 2;
    cEdit* first = new cEdit(form, &a, "A", 50, -10, 0, true, true);
    cEdit* second = new cEdit(form, &b, "B", 50, -40, 0, true, true);
    form->AddChild(first);
    form->AddChild(second);
    Frames(3);
    // The click starts editing with "1" selected, so the typed "4" replaces it.
    Click(first->Rect.Left + 3, first->Rect.Top + 3);
    ASSERT_TRUE(first->IsEditing());
    Frame(cInputEvent::NewChar(-1, '4'));
    Key(cInputCode::Tab);
    EXPECT_EQ(a, 4);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_TRUE(second->IsEditing()) << "the next tab stop edits at once";
    EXPECT_EQ(form->Focus, second);
    // The next field starts editing with its one character "2" selected and the caret after it.
    EXPECT_EQ(second->SelLength, 1);
    EXPECT_EQ(second->Caret, 1);
    // Up goes back to the previous field and starts editing it; b is left at 2 because nothing was
    // typed.
    Key(cInputCode::Up);
    EXPECT_TRUE(first->IsEditing());
    EXPECT_EQ(b, 2);
}
