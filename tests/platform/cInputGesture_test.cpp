/*
 * Feeds touch events through cInput::AddEvent and reads the queue back as described lines to check
 * how the gesture recognizer turns them into one-finger and two-finger gestures. The recognizer
 * tracks at most two finger ids, in Finger0 and Finger1, with -1 for a free slot. Each gesture
 * line is queued ahead of the touch that caused it. The fixture lifts any tracked finger with Up
 * touches, so each test starts with no finger down.
 */
#include "platform/cInputGesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cInput.h"
#include "tests/support/InputQueue.h"

using namespace orvex;
using orvex_test::TakeDescribed;

namespace {

typedef std::vector<std::string> Lines;

// Every touch is queued at the back and carries a zero movement.
void Touch(int id, cInputPhase::Enum phase, float x, float y) {
    cInput::AddEvent(cInputEvent::NewTouch(id, phase, cVec2(x, y), cVec2(0, 0)), false);
}

// Every test starts and ends with no finger down.
class cGestures : public testing::Test {
protected:
    void SetUp() override { cInput::FreeEvents(); }
    void TearDown() override {
        cInput_GestureRecognizer* r = cInput_GestureRecognizer::GetInstance();
        while (r->Finger0 != -1) Touch(r->Finger1 != -1 ? r->Finger1 : r->Finger0, cInputPhase::Up, 0, 0);
        cInput::FreeEvents();
    }
};

}  // namespace

TEST_F(cGestures, OneFingerDragsThenASecondTurnsAndPinchesAndLiftingEitherGoesBackToADrag) {
    Touch(1, cInputPhase::Down, 100, 100);
    Touch(1, cInputPhase::Move, 110, 100);
    // The first down starts a one-finger gesture at its point; the move gives a delta of 10,0 from
    // there, with angle 0 and scale 1.
    EXPECT_EQ(TakeDescribed(), (Lines{"gesture1 down 100,100", "touch 1 down 100,100",
                                      "gesture1 move 110,100 d10,0 a0.0 s1.00", "touch 1 move 110,100"}));
    Touch(1, cInputPhase::Move, 100, 100);
    Touch(2, cInputPhase::Down, 200, 100);
    Touch(2, cInputPhase::Move, 150, 150);
    // A third finger is not tracked: its touches are only queued, with no gesture.
    Touch(3, cInputPhase::Down, 10, 10);  // a third finger is ignored
    Touch(3, cInputPhase::Move, 20, 20);
    TakeDescribed();
    // The other place, again through the first finger: gestures precede their touch.
    Touch(1, cInputPhase::Move, 100, 200);
    // The centre is the midpoint of (100,200) and (150,150), 125,175, up 0,50 from 125,125. The
    // vector between the fingers turns from (50,50) at 45 degrees to (50,-50) at -45, giving -90.
    // The squared distance is 5000 both times, giving scale 1.
    EXPECT_EQ(TakeDescribed(), (Lines{"gesture2 move 125,175 d0,50 a-90.0 s1.00", "touch 1 move 100,200"}));

    Touch(1, cInputPhase::Up, 0, 0);
    Touch(2, cInputPhase::Move, 160, 150);
    // Lifting finger 1 ends the two-finger gesture and starts a one-finger gesture at finger 2's
    // last place, 150,150, so the next move of finger 2 gives a delta of 10,0.
    EXPECT_EQ(TakeDescribed(), (Lines{"gesture2 up 0,0", "gesture1 down 150,150", "touch 1 up 0,0",
                                      "gesture1 move 160,150 d10,0 a0.0 s1.00", "touch 2 move 160,150"}));
    cInput_GestureRecognizer* r = cInput_GestureRecognizer::GetInstance();
    EXPECT_EQ(r->Finger0, 2);
    EXPECT_EQ(r->Finger1, -1);
    Touch(2, cInputPhase::Up, 0, 0);
    EXPECT_EQ(TakeDescribed(), (Lines{"gesture1 up 0,0", "touch 2 up 0,0"}));
    EXPECT_EQ(r->Finger0, -1);
}

TEST_F(cGestures, SecondFingerMovesGiveCentreDeltaSignedAngleAndSquaredScale) {
    struct Case {
        float x, y;  // the second finger's new place; the first stays at (100, 100)
        const char* gesture;
    } cases[] = {
        {150, 150, "gesture2 move 125,125 d-25,25 a45.0 s0.50"},  // counter-clockwise, half the squared distance
        {150, 50, "gesture2 move 125,75 d-25,-25 a-45.0 s0.50"},  // clockwise
        {300, 100, "gesture2 move 200,100 d50,0 a0.0 s4.00"},     // twice as far: four times squared
        {0, 100, "gesture2 move 50,100 d-100,0 a180.0 s1.00"},    // half a turn
    };
    for (const Case& c : cases) {
        Touch(1, cInputPhase::Down, 100, 100);
        Touch(2, cInputPhase::Down, 200, 100);
        // When the second finger comes down, the one-finger gesture ends and a two-finger one
        // begins at the centre of (100,100) and (200,100).
        EXPECT_EQ(TakeDescribed(),
                  (Lines{"gesture1 down 100,100", "touch 1 down 100,100", "gesture1 up 0,0", "gesture2 down 150,100",
                         "touch 2 down 200,100"}));
        Touch(2, cInputPhase::Move, c.x, c.y);
        Lines lines = TakeDescribed();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.gesture);
        // TearDown is called by hand so that both fingers are lifted and the queue is emptied
        // between cases.
        TearDown();
    }
}

TEST_F(cGestures, FingersAPixelApartOrCloserNeitherTurnNorScale) {
    Touch(1, cInputPhase::Down, 10, 10);
    Touch(2, cInputPhase::Down, 10.5f, 10);
    Touch(2, cInputPhase::Move, 10, 10.5f);  // a quarter turn, but within a pixel
    Touch(1, cInputPhase::Move, 10, 10);     // fingers on one point: no NaN
    Lines lines = TakeDescribed();
    ASSERT_EQ(lines.size(), 9u);
    // The centre moves from 10.25,10 to 10,10.25. With the fingers only 0.5 apart, the quarter
    // turn gives angle 0 and scale 1.
    EXPECT_EQ(lines[5], "gesture2 move 10,10.25 d-0.25,0.25 a0.0 s1.00");
    // Only the tail is compared: with both fingers on one point, the angle and scale must still
    // read 0 and 1.
    EXPECT_EQ(lines[7].substr(lines[7].size() - 11), " a0.0 s1.00");
}

TEST_F(cGestures, MovesAndLiftsOfFingersItDoesNotTrackAreIgnored) {
    Touch(-1, cInputPhase::Move, 5, 5);  // no finger down, even for an id of -1
    Touch(7, cInputPhase::Up, 5, 5);
    Touch(1, cInputPhase::Down, 0, 0);
    Touch(7, cInputPhase::Move, 5, 5);
    Touch(7, cInputPhase::Up, 5, 5);
    // Touches of untracked ids pass through as plain touch lines with no gesture. An id of -1 does
    // not match a free slot either.
    EXPECT_EQ(TakeDescribed(), (Lines{"touch -1 move 5,5", "touch 7 up 5,5", "gesture1 down 0,0", "touch 1 down 0,0",
                                      "touch 7 move 5,5", "touch 7 up 5,5"}));
    cInput::AddEvent(cInputEvent::NewKey(52, true), false);  // not a touch: nothing to recognise
    // A key event passes through unchanged.
    EXPECT_EQ(TakeDescribed(), (Lines{"key 52 down"}));
}
