/*
 * Checks the input event record: every made, constructed or copied event raises the live count in
 * the debug object and each delete lowers it. The makers for keys, moves and characters fill the
 * key-and-mouse form, with -1 where a code or character does not apply and DoubleClick left false.
 */
#include "platform/cInputEvent.h"

#include <gtest/gtest.h>

#include "explorer/cDebug.h"

using namespace orvex;

TEST(cInputEvent, EveryLiveRecordCountsInTheDebugObject) {
    int live = cDebug::GetInstance()->InputEventsCount;
    cInputEvent* plain = new cInputEvent();
    EXPECT_EQ(plain->Kind, cInputKind::KeyMouse);
    EXPECT_EQ(plain->KeyMouse.Code, 0);
    cInputEvent* gesture = cInputEvent::NewGesture(cGestureType::TwoFingers, cGesturePhase::Move, cVec2(1, 2),
                                                   cVec2(3, 4));
    // The copy counts as well, making three live records; it lives to the end of the test, so
    // after the two deletes the count stays one above where it began.
    cInputEvent copy(*gesture);
    EXPECT_EQ(copy.Kind, cInputKind::Gesture);
    EXPECT_EQ(copy.Gesture.Delta, cVec2(3, 4));
    // The copy reads a scale of 1 although NewGesture was given no scale.
    EXPECT_EQ(copy.Gesture.Scale, 1.0f);
    EXPECT_EQ(cDebug::GetInstance()->InputEventsCount, live + 3);
    delete plain;
    delete gesture;
    EXPECT_EQ(cDebug::GetInstance()->InputEventsCount, live + 1);
}

TEST(cInputEvent, MakersFillTheirFormWithNoCodeOrCharacterWhereNoneApplies) {
    struct Case {
        cInputEvent* event;
        int type, code, ch;
        bool down;
    } cases[] = {
        {cInputEvent::NewKey(39, true), cInputType::Key, 39, -1, true},
        {cInputEvent::NewMove(cVec2(1, 1), cVec2(0, 1)), cInputType::Move, -1, -1, false},
        {cInputEvent::NewChar(-1, 'q'), cInputType::Char, -1, 'q', false},
        {cInputEvent::NewChar(25, -1), cInputType::Char, 25, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.event->KeyMouse.Type, c.type);
        EXPECT_EQ(c.event->KeyMouse.Code, c.code);
        EXPECT_EQ(c.event->KeyMouse.Char, c.ch);
        EXPECT_EQ(c.event->KeyMouse.Down, c.down);
        EXPECT_FALSE(c.event->KeyMouse.DoubleClick);
        delete c.event;
    }
}
