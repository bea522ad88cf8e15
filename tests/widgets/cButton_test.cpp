/*
 * Tests the push button through a fixture that adds buttons to a form and counts log lines reading
 * msg 0 as clicks. The cases cover how the kind (text, icon or browse) and the caption set the
 * size, and how a mouse press takes the capture and clicks only when released over the button.
 * Enter, Space and GamepadA click a focused button. A minimised form, a hidden button or a
 * disabled form blocks input. Hot growth, tooltips and focus rules differ between icon and text
 * buttons.
 */
#include "widgets/cButton.h"

#include <gtest/gtest.h>

#include "tests/render/ExpectRect.h"
#include "tests/widgets/ControlFixture.h"

using namespace orvex;
using orvex_test::kCell;

namespace {

class ButtonTest : public orvex_test::ControlTest {
protected:
    // A text button with its upper left corner at (100, 400).
    cButton* MakeButton(const char* caption = "OK") {
        // RelBounds runs from -80 minus the height to -80, and the size cases show the resulting
        // Rect ending at y 400, with its top the height above that.
        return Add(new cButton(form, caption, 100, -80, 0, true, true));
    }
    static cVec2 Centre(const cButton* b) {
        return cVec2(0.5f * (b->Rect.Left + b->Rect.Right), 0.5f * (b->Rect.Top + b->Rect.Bottom));
    }
    // Counts only lines equal to msg 0; the Receiver's lines begin with receiver, so they are
    // never counted as clicks.
    int Clicks() const {
        int n = 0;
        for (const std::string& line : form->Log) n += line == "msg 0";
        return n;
    }
};

// Receives a button's notification before the button's parent does.
struct Receiver : cWnd {
    // Points at the form's Log, so receiver lines and parent lines land in one sequence in the
    // order they arrive.
    std::vector<std::string>* Log;
    explicit Receiver(std::vector<std::string>* log) : Log(log) {}
    // Logs the code and whether either value pointer is non-null; a click arrives with both null,
    // giving receiver 0.
    void MsgProc(int, int code, const void* oldValue, const void* newValue) override {
        Log->push_back("receiver " + std::to_string(code) + (oldValue || newValue ? " values" : ""));
    }
};

}  // namespace

// A text button is the larger of 65 and its text width, plus 10, wide and 23 high, so empty and
// two-letter captions share the minimum. An icon fixes 32 x 30, and Browse fixes 29 x 23 whether
// or not an icon is set.
TEST_F(ButtonTest, SizeComesFromTheKindAndTheCaption) {
    struct Case {
        const char* caption;
        int icon;
        bool browse;
        float width, height;
    } const cases[] = {
        {"OK", -1, false, 65 + 10, 23},                         // short texts keep the minimum
        {"Twelve chars", -1, false, 12 * kCell + 10, 23},      // 84 > 65
        {"", -1, false, 65 + 10, 23},
        {"Load...", 3, false, 32, 30},                          // icon
        {"...", -1, true, 29, 23},                              // browse wins
        {"...", 3, true, 29, 23},
    };
    for (const Case& c : cases) {
        cButton* b = MakeButton(c.caption);
        b->Icon = c.icon;
        b->Browse = c.browse;
        Frame();
        // RelBounds stays in anchor-relative terms with its bottom at -80, while Rect is in form
        // coordinates with its bottom at 400.
        EXPECT_EQ(b->RelBounds, cRect(100, -80 - c.height, 100 + c.width, -80)) << c.caption;
        EXPECT_EQ(b->Rect, cRect(100, 400 - c.height, 100 + c.width, 400)) << c.caption;
        EXPECT_EQ(b->GetTabStop(), c.icon == -1) << "an icon button is never a tab stop";
        // Each case's button is freed before the next is made, so every case lays out a button of
        // its own.
        cWidgets::FreeWidget(b, true);
    }
}

TEST_F(ButtonTest, AnchorPlacesTheButtonAndEmptyContentLaysOutNothing) {
    // The button is 75 x 23, so centring leaves its corner on half pixels, 37.5 and 11.5 from the
    // anchor point, which the layout rounds up.
    cButton* b = Add(new cButton(form, "OK", 320, -240, 5, true, true));  // centre, middle
    Frame();
    EXPECT_EQ(b->Rect, cRect(283, 229, 358, 252)) << "282.5, 228.5 ... rounded up";
    // With ClientArea and Content emptied and Pos moved, the frame lays out and draws nothing, and
    // Rect keeps its previous value.
    form->ClientArea = cRect::Empty;  // the form's content collapses
    form->Content = cRect::Empty;
    b->Pos = cVec2(0, 0);
    Frame();
    EXPECT_TRUE(DrawsOf(cTheme::Parts::Button).empty());
    EXPECT_EQ(b->Rect, cRect(283, 229, 358, 252)) << "kept";
}

TEST_F(ButtonTest, MouseClickCompletesOnlyWhenReleasedOverTheButton) {
    cButton* b = MakeButton();
    Frame();
    cVec2 c = Centre(b);

    Key(cInputCode::LeftButton, true, c.x, c.y);
    Frame();
    // The press at the centre takes the capture, so later moves and the release still reach the
    // button when the mouse is outside it.
    EXPECT_TRUE(cWidgets::IsCaptured(b));
    EXPECT_EQ(form->Focus, b) << "a text button takes the focus";
    ASSERT_EQ(DrawsOf(cTheme::Parts::Button).size(), 1u);
    EXPECT_TRUE(DrawsOf(cTheme::Parts::Button)[0].Pressed);
    Move(10, 10);
    Frame();
    EXPECT_FALSE(DrawsOf(cTheme::Parts::Button)[0].Pressed) << "out: drawn raised";
    // Released at (10, 10), outside the button: no click, and the capture is dropped.
    Key(cInputCode::LeftButton, false, 10, 10);
    Frame();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(cWidgets::IsCaptured());

    Key(cInputCode::LeftButton, true, c.x, c.y);
    Frame();
    Move(10, 10);
    Frame();
    Move(b->Rect.Right, b->Rect.Top);  // back in, on the edge
    Frame();
    EXPECT_TRUE(DrawsOf(cTheme::Parts::Button)[0].Pressed);
    // A release exactly on the Rect's right and top edge still completes the click, so that edge
    // counts as over the button.
    Key(cInputCode::LeftButton, false, b->Rect.Right, b->Rect.Top);
    Frame();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(cWidgets::IsCaptured());

    Key(cInputCode::LeftButton, true, 10, 10);  // a press beside it is not its own
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(ButtonTest, KeysClickTheFocusedButtonWhereverTheMouseIs) {
    cButton* b = MakeButton();
    Frame();
    for (int key : {int(cInputCode::Enter), int(cInputCode::Space), int(cInputCode::GamepadA)}) {
        form->Focus = nullptr;
        form->Log.clear();
        // Click presses and releases at (5, 5), far from the button, so only focus can make these
        // keys count.
        Click(key, 5, 5);
        EXPECT_EQ(Clicks(), 0) << key << ": not focused";
        form->Focus = b;
        Key(key, true, 5, 5);
        Frame();
        EXPECT_TRUE(DrawsOf(cTheme::Parts::Button)[0].Pressed) << "a key press draws pressed anywhere";
        Key(key, false, 5, 5);
        Frame();
        EXPECT_EQ(Clicks(), 1) << key;
    }
    form->Log.clear();
    Click(cInputCode::A + 4, 5, 5);  // any other key goes on
    EXPECT_EQ(Clicks(), 0);
}

// Space pressed and released while the left button holds the capture sends no click; the later
// left release over the button sends exactly one.
TEST_F(ButtonTest, ASecondKeyReleasedDuringThePressIsSwallowed) {
    cButton* b = MakeButton();
    Frame();
    cVec2 c = Centre(b);
    Key(cInputCode::LeftButton, true, c.x, c.y);
    Frame();
    Key(cInputCode::Space, true);
    Key(cInputCode::Space, false);
    Frame();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(cWidgets::IsCaptured(b)) << "still pressed";
    Key(cInputCode::LeftButton, false, c.x, c.y);
    Frame();
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonTest, AMinimisedFormOrAHiddenOrDisabledButtonIgnoresPresses) {
    cButton* b = MakeButton();
    Frame();
    cVec2 c = Centre(b);
    form->Focus = b;
    // With FormState 0, neither the mouse press nor Enter on the focused button clicks; FormState
    // 2 lets presses through again.
    form->FormState = 0;
    Click(cInputCode::LeftButton, c.x, c.y);
    Click(cInputCode::Enter, c.x, c.y);
    EXPECT_EQ(Clicks(), 0);
    form->FormState = 2;
    // Hiding the button and disabling the form each block the press, and each is restored
    // afterwards, so the last click shows the button still works.
    for (bool* flag : {&b->Visible, &form->Enabled}) {
        *flag = false;
        Click(cInputCode::LeftButton, c.x, c.y);
        EXPECT_EQ(Clicks(), 0);
        *flag = true;
    }
    Click(cInputCode::LeftButton, c.x, c.y);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonTest, HiddenWhilePressedLetsGoOfTheCapture) {
    cButton* b = MakeButton();
    Frame();
    cVec2 c = Centre(b);
    Key(cInputCode::LeftButton, true, c.x, c.y);
    Frame();
    ASSERT_TRUE(cWidgets::IsCaptured(b));
    // Hiding it while pressed drops the capture on the next frame, so the later release over the
    // centre sends no click.
    b->Visible = false;
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured()) << "nobody keeps the capture";
    b->Visible = true;
    Key(cInputCode::LeftButton, false, c.x, c.y);
    Frame();
    EXPECT_EQ(Clicks(), 0) << "the press ended with the capture";
}

// The window's notification reaches the extra receiver first, then climbs
// from the parent.
TEST_F(ButtonTest, ReceiverHearsTheClickBeforeTheParent) {
    cButton* b = MakeButton();
    Receiver receiver(&form->Log);
    b->Receiver = &receiver;
    Frame();
    cVec2 c = Centre(b);
    int id = -2;
    // Replacing OnMsg still leaves msg 0 in the Log below, so the form's logging does not go
    // through this handler.
    form->OnMsg = [&id](int sender, int, const void*, const void*) { id = sender; };
    Click(cInputCode::LeftButton, c.x, c.y);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"receiver 0", "msg 0"}));
    // The sender passed to the parent is the button's widget id.
    EXPECT_EQ(id, cWidgets::GetWidgetID(b));
}

TEST_F(ButtonTest, IconButtonShowsItsCaptionAsATooltipOnlyWhenFullyHot) {
    theme.HotRate = 10;  // 0.1 s from cold to hot
    cButton* b = MakeButton("Save...");
    b->Icon = 4;
    Frame();
    cVec2 c = Centre(b);
    ASSERT_EQ(DrawsOf(cTheme::Parts::Button)[0].IconIndex, 4);
    cStr text;
    const cTheme* tipTheme = nullptr;
    Move(c.x, c.y);
    Frame();  // the mouse arrives: hot from the next frame on
    // Half of the 0.1 s ramp: HotTend lies strictly between 0 and 1, and no tooltip is offered
    // yet.
    Frame(0.05);
    EXPECT_GT(b->HotTend, 0);
    EXPECT_LT(b->HotTend, 1);
    EXPECT_FALSE(b->OnSetToolTip(&text, &tipTheme));
    Frame(0.05);
    // Two more 0.05 s frames pass the full 0.1 s, so HotTend is clamped at exactly 1.
    Frame(0.05);
    ASSERT_EQ(b->HotTend, 1);
    EXPECT_TRUE(b->OnSetToolTip(&text, &tipTheme));
    EXPECT_EQ(text, "Save...");
    EXPECT_EQ(tipTheme, &theme);

    cButton* t = MakeButton("Text");  // a text button offers none
    // Forcing HotTend to 1 shows that the refusal comes from the button being a text button, not
    // from it being cold.
    t->HotTend = 1;
    EXPECT_FALSE(t->OnSetToolTip(&text, &tipTheme));
}

TEST_F(ButtonTest, IconButtonTakesTheFocusOnlyByHovering) {
    cButton* b = MakeButton("Undo");
    b->Icon = 2;
    Frame();
    cVec2 c = Centre(b);
    // On an icon button, neither a right nor a left click focuses, though the left click still
    // sends its click.
    Click(cInputCode::RightButton, c.x, c.y);
    EXPECT_EQ(form->Focus, nullptr) << "a right click focuses text buttons only";
    Click(cInputCode::LeftButton, c.x, c.y);
    EXPECT_EQ(form->Focus, nullptr);
    EXPECT_EQ(Clicks(), 1);
    // Once FocusFollowsMouse is on, hovering focuses the icon button.
    theme.FocusFollowsMouse = true;
    Move(c.x + 1, c.y);
    Frame();
    EXPECT_EQ(form->Focus, b);

    cButton* text = Add(new cButton(form, "Apply", 300, -80, 0, true, true));
    Frame();
    Click(cInputCode::RightButton, text->Rect.Left + 1, text->Rect.Top + 1);
    EXPECT_EQ(form->Focus, text);
}

TEST_F(ButtonTest, GrowthScalesAboutTheCentreAndWidensTheReleaseRectangle) {
    theme.NormalGrowth = 0;
    theme.HotGrowth = 5;
    cButton* b = MakeButton();  // 75 x 23 at (100, 377)
    Frame();
    EXPECT_EQ(b->Bounds, b->Rect);
    // HotGrowth 5 widens ReleaseRect from the start, whatever the hot state: 100..175 becomes
    // 95..180, and the height grows by 5 * 23 / 75 at each end, keeping the 75:23 shape.
    orvex_test::ExpectRect(b->ReleaseRect, 95, 377 - 5 * 23 / 75.0f, 180, 400 + 5 * 23 / 75.0f);
    Move(120, 390);
    Frame();  // hot: the growth jumps (instant rate) next frame
    Frame();
    EXPECT_EQ(b->GrowthTend, 5);
    EXPECT_EQ(b->Bounds, b->ReleaseRect);
    EXPECT_EQ(b->Rect, cRect(100, 377, 175, 400)) << "the button's own rectangle does not grow";
    ASSERT_EQ(DrawsOf(cTheme::Parts::Button).size(), 1u);
    // Drawn grown: scaled about the centre (137.5, 388.5) by 85 / 75, the 75-pixel width plus 5 on
    // each side.
    EXPECT_EQ(DrawsOf(cTheme::Parts::Button)[0].World, cMat4::ScalingAt(cVec2(137.5f, 388.5f), 85 / 75.0f));
}
