/*
 * Checks the plain slider's keyboard and mouse handling against int and float values held through
 * pointers. Each test builds the slider with MakeSlider at the fixed box described below, then
 * focuses it or drags across its track with DragTrack. Afterwards it reads the value, the captured
 * state and the change messages that the form's OnMsg handler gathers into msgs. Key steps and
 * jumps change the value without any message, while a drag writes the value every frame and
 * reports once on release.
 */
#include "widgets/cSlider.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "tests/widgets/ControlFixture.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

/*
================================================================================
SliderTest

With the standard metrics a slider without a caption at Pos (100, -80) is
the box (100, 379)-(361, 400); its track runs from x = 110 to x = 350
(240 px) at y = 389.5, and growth is 0, so fraction f of the range lies at
x = 110 + 240 f.
================================================================================
*/
class SliderTest : public orvex_test::ControlTest {
protected:
    // A prefix of 5 marks an int change and 4 a float change; any other code adds an empty entry.
    std::vector<std::string> msgs;  // "<code> <old>-><new>"

    void SetUp() override {
        ControlTest::SetUp();
        theme.SliderFontID = font;
        form->OnMsg = [this](int id, int code, const void* o, const void* n) {
            char line[96] = "";
            if (code == cWnd::Msgs::SliderIntChanged)
                snprintf(line, sizeof(line), "5 %d->%d", *(const int*)o, *(const int*)n);
            if (code == cWnd::Msgs::SliderFloatChanged)
                snprintf(line, sizeof(line), "4 %g->%g", *(const float*)o, *(const float*)n);
            msgs.push_back(line);
            // Every message must carry an id other than -1.
            EXPECT_NE(id, -1);
        };
    }
    template <class T>
    cSlider* MakeSlider(T* value, const T* min, const T* max) {
        cSlider* s = Add(new cSlider(form, value, min, max, nullptr, 100, -80, 0, true, true));
        // One frame lays the slider out before any input reaches it.
        Frame();
        return s;
    }
    // Maps a track fraction to a pixel column: 0.5 is x 230.
    static float TrackX(float f) { return 110 + 240 * f; }
    // Press at fraction f0 of the track, move in steps to f1, release.
    void DragTrack(float f0, float f1) {
        const float y = 389.5f;
        // The pointer moves to the press point a frame before the button goes down.
        Move(TrackX(f0), y);
        Frame();
        Key(cInputCode::LeftButton, true, TrackX(f0), y);
        Frame();
        // Moves a third, two thirds and all of the way to f1, with a frame after each.
        for (int i = 1; i <= 3; i++) {
            Move(TrackX(f0 + (f1 - f0) * i / 3), y);
            Frame();
        }
        Key(cInputCode::LeftButton, false, TrackX(f1), y);
        Frame();
    }
    // A key held for n characters (the first and n - 1 repeats), then let go.
    void Hold(int key, int n) {
        // All n characters arrive before a single frame, then the release.
        for (int i = 0; i < n; i++) KeyChar(key);
        Frame();
        Key(key, false);
        Frame();
    }
};

TEST_F(SliderTest, KeyStepsMoveSilentlyWithinTheRange) {
    struct Case {
        const char* name;
        int min, max, start, key, presses, expected;
    } const cases[] = {
        {"0..100 steps by 5", 0, 100, 50, cInputCode::Right, 1, 55},
        {"0..10 steps by 1, not 0", 0, 10, 5, cInputCode::Right, 1, 6},
        {"left steps down", 0, 100, 50, cInputCode::Left, 2, 40},
        {"held, never past the maximum", 0, 100, 90, cInputCode::Right, 5, 100},
        {"never below the minimum", 0, 100, 3, cInputCode::Left, 1, 0},
        {"empty range pins", 7, 7, 7, cInputCode::Right, 3, 7},
        {"wider than INT_MAX", INT_MIN, INT_MAX, 0, cInputCode::Right, 1, 214748364},
        {"wide range stops at INT_MAX", INT_MIN, INT_MAX, INT_MAX - 5, cInputCode::Right, 1, INT_MAX},
        {"wide range stops at INT_MIN", INT_MIN, INT_MAX, INT_MIN + 5, cInputCode::Left, 1, INT_MIN},
        {"gamepad thumb left", 0, 100, 50, 109, 1, 45},
        {"gamepad thumb right", 0, 100, 50, 115, 1, 55},
    };
    // Each step is a twentieth of the range and at least 1 for ints: 0..100 steps by 5 and 0..10
    // by 1. INT_MIN..INT_MAX spans 4294967295, whose twentieth, 214748364.75, is truncated to
    // 214748364.
    for (const Case& c : cases) {
        int value = c.start, lo = c.min, hi = c.max;
        msgs.clear();
        cSlider* s = MakeSlider(&value, &lo, &hi);
        form->Focus = s;
        Hold(c.key, c.presses);
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_TRUE(msgs.empty()) << c.name;
        EXPECT_FALSE(cWidgets::IsCaptured(s)) << c.name;
        // Freed so that the next case gets a fresh slider bound to its own variables.
        cWidgets::FreeWidget(s, true);
    }

    float real = 0.5f, flo = 0, fhi = 1;
    cSlider* s = MakeSlider(&real, &flo, &fhi);
    form->Focus = s;
    Hold(cInputCode::Right, 1);
    // A float range of 0..1 steps by 0.05.
    EXPECT_FLOAT_EQ(real, 0.55f);
    Hold(cInputCode::Right, 20);
    // Twenty more steps would pass 1, so the value stops exactly at the maximum.
    EXPECT_EQ(real, 1.0f);
    EXPECT_TRUE(msgs.empty());
}

TEST_F(SliderTest, HeldKeyStepsOnlyWithItsOwnRepeatsAndAddSubtractJumpToTheEnds) {
    int value = 50, lo = 0, hi = 100;
    cSlider* s = MakeSlider(&value, &lo, &hi);
    KeyChar(cInputCode::Right);  // not focused: nothing
    Frame();
    EXPECT_EQ(value, 50);

    form->Focus = s;
    KeyChar(cInputCode::Right);
    KeyChar(cInputCode::Left);  // another key while Right is held
    KeyChar(cInputCode::Right);
    Frame();
    // Only the two Right repeats stepped: 50 + 2 * 5; the Left press was ignored.
    EXPECT_EQ(value, 60);
    // The slider stays captured until the stepping key itself is released.
    EXPECT_TRUE(cWidgets::IsCaptured(s));
    Key(cInputCode::Left, false);  // not the stepping key: still held
    Frame();
    EXPECT_TRUE(cWidgets::IsCaptured(s));
    Key(cInputCode::Right, false);
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured(s));

    Click(88);  // "Add"
    EXPECT_EQ(value, 100);
    Click(89);  // "Subtract"
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(msgs.empty());
}

TEST_F(SliderTest, DragSetsTheValueAndReportsOnceOnRelease) {
    int value = 50, lo = 0, hi = 100;
    cSlider* s = MakeSlider(&value, &lo, &hi);
    // From x 230 to x 326; the press also moves focus to the slider.
    DragTrack(0.5f, 0.9f);
    EXPECT_EQ(value, 90);
    EXPECT_EQ(msgs, std::vector<std::string>{"5 50->90"});
    EXPECT_EQ(form->Focus, s);

    msgs.clear();
    DragTrack(0.9f, 0.2f);  // through other values and ...
    DragTrack(0.2f, 0.2f);
    // The second drag ends where it starts, so only the first drag's net change is reported.
    EXPECT_EQ(msgs, std::vector<std::string>{"5 90->20"});

    msgs.clear();
    Move(TrackX(0.2f), 389.5f);
    Frame();
    Key(cInputCode::LeftButton, true, TrackX(0.2f), 389.5f);
    Frame();
    Move(TrackX(0.7f), 389.5f);
    Frame();
    EXPECT_EQ(value, 70) << "written every frame of the drag";
    EXPECT_TRUE(msgs.empty()) << "nothing before the release";
    Move(TrackX(0.2f), 389.5f);  // ... back to the start
    Frame();
    Key(cInputCode::LeftButton, false, TrackX(0.2f), 389.5f);
    Frame();
    // Old and new are equal at release, so there is no message even though the value moved in
    // between.
    EXPECT_TRUE(msgs.empty());

    // Fractions -3 and 4 lie far off the track, at x -610 and 1070.
    DragTrack(0.2f, -3);  // beyond the ends pins
    EXPECT_EQ(value, 0);
    DragTrack(0, 4);
    EXPECT_EQ(value, 100);
}

TEST_F(SliderTest, DragRoundsIntsAndSpansRangesWiderThanIntMax) {
    struct Case {
        const char* name;
        int min, max;
        float to;
        int expected;
    } const cases[] = {
        {"1.5 rounds up", 0, 3, 0.5f, 2},
        {"1.47 rounds down", 0, 3, 0.49f, 1},
        {"-0.5 rounds up to 0", -1, 0, 0.5f, 0},
        {"wide range to the maximum", INT_MIN, INT_MAX, 1, INT_MAX},
        {"wide range to the minimum", INT_MIN, INT_MAX, 0, INT_MIN},
        {"inverted range", 10, 0, 0.25f, 8},  // 0.25 * -10 + 10 = 7.5
        {"empty range", 4, 4, 0.7f, 4},
    };
    // The value ends at min + to * (max - min), rounded to the nearest int with halves going up:
    // 0..3 at 0.5 is 1.5 -> 2, and -1..0 at 0.5 is -0.5 -> 0.
    for (const Case& c : cases) {
        int lo = c.min, hi = c.max, value = c.min;
        cSlider* s = MakeSlider(&value, &lo, &hi);
        // The drag starts on the other half of the track from its target.
        DragTrack(c.to > 0.5f ? 0 : 1, c.to);
        EXPECT_EQ(value, c.expected) << c.name;
        cWidgets::FreeWidget(s, true);
    }
    // The press at 0.25 keeps the value at 0; the release at 0.75 gives -1 + 0.75 * 4 = 2.
    float real = 0, flo = -1, fhi = 3;
    MakeSlider(&real, &flo, &fhi);
    DragTrack(0.25f, 0.75f);
    EXPECT_FLOAT_EQ(real, 2);
    ASSERT_EQ(msgs.back(), "4 0->2");
}

TEST_F(SliderTest, ValueMarkIsDefinedForEmptyAndInvertedRanges) {
    // The drawn stretch (CaptionRect) ends at 110 + 240 * fraction.
    struct Case {
        const char* name;
        float min, max, value, right;
    } const cases[] = {
        {"middle", 0, 10, 5, 230},
        {"below the range", 0, 10, -5, 110},
        {"above the range", 0, 10, 50, 350},
        {"empty range below", 5, 5, 4, 110},
        {"empty range at", 5, 5, 5, 350},
        {"inverted", 10, 0, 7.5f, 170},
    };
    // The fraction is (value - min) / (max - min), held to 0..1. For example, inverted 10..0 at
    // 7.5 gives 0.25, which is x 170. An empty range gives 0 below min and 1 at it.
    for (const Case& c : cases) {
        float lo = c.min, hi = c.max, value = c.value;
        cSlider* s = MakeSlider(&value, &lo, &hi);
        std::vector<cTheme::DrawArgs> draws = DrawsOf(cTheme::Parts::Slider);
        ASSERT_EQ(draws.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(draws[0].CaptionRect.Right, c.right) << c.name;
        // The stretch starts at the box's left edge, 10 pixels before the track.
        EXPECT_EQ(draws[0].CaptionRect.Left, 100) << c.name;
        cWidgets::FreeWidget(s, true);
    }
}

TEST_F(SliderTest, ValueAboveTheMaximumLightsTheRightPartUnclamped) {
    int value = 40, lo = 0, hi = 100;
    cSlider* s = MakeSlider(&value, &lo, &hi);
    EXPECT_EQ(s->FullTarget, 0);
    value = 150;
    Frame();
    // Twenty frames of 0.1 s let StateTend reach FullTarget.
    for (int i = 0; i < 20; i++) Frame(0.1);
    EXPECT_EQ(s->FullTarget, 1);
    EXPECT_EQ(DrawsOf(cTheme::Parts::Slider)[0].StateTend, 1);
    EXPECT_EQ(DrawsOf(cTheme::Parts::Slider)[0].Caption, "150");
    EXPECT_EQ(DrawsOf(cTheme::Parts::Slider)[0].MaxText, "100");
    // The value is shown as it is and left above the maximum.
    EXPECT_EQ(value, 150);

    value = 40;
    // x 355 is past the track's end at 350 but inside the box ending at 361, and hovering there
    // keeps FullTarget at 1 for the in-range value 40.
    Move(355, 389.5f);  // over the right part
    Frame();
    Frame();
    EXPECT_EQ(s->FullTarget, 1);
    Move(200, 389.5f);
    Frame();
    Frame();
    // Away from the right part, the in-range value sets FullTarget back to 0.
    EXPECT_EQ(s->FullTarget, 0);
}

}  // namespace
