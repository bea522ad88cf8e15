/*
 * Exercises the cInput event queue under a fake clock. It covers which key events are refused, the
 * order in which events are taken, press times, the mouse state each taken event leaves behind,
 * and freeing checked against the debug object's count. It also covers vibrations that run out
 * against the pausable time, and how points and movements are turned for a device rotated by the
 * home-button settings. Before each test the fixture empties the queue and resets the timer; At
 * moves the fake clock to a pausable time.
 */
#include "platform/cInput.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/cSettings.h"
#include "explorer/cDebug.h"
#include "foundation/cTimer.h"
#include "platform/cInputState.h"
#include "tests/support/FakeClock.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "tests/support/InputQueue.h"
#include "tests/support/RecordingRender.h"

using namespace orvex;
using orvex_test::FakeClock;
using orvex_test::TakeDescribed;
using orvex_test::TakeEvents;

namespace {

class cInputQueue : public testing::Test {
protected:
    void SetUp() override {
        cInput::FreeEvents();
        cTimer::Reset();
        cTimer::Acquire();
    }
    void TearDown() override { cInput::FreeEvents(); }
    // The clock at a given pausable time in seconds.
    void At(double seconds) {
        // The clock advances by the gap to the current pausable time, so At(2.0) right after the
        // reset moves it by 2 seconds.
        clock.Advance(seconds - cTimer::GetTimeSec());
        // The timer takes in the new time on Acquire, before anything reads it.
        cTimer::Acquire();
    }
    FakeClock clock;
};

}  // namespace

/*
================================================================================
The queue
================================================================================
*/

TEST_F(cInputQueue, KeyEventsOutsideTheCodesAreRefusedAndStayTheCallers) {
    At(2.0);
    for (int code : {124, -1, 100000}) {
        // A refused event is not taken by the queue, so the unique_ptr still owns it and deletes
        // it.
        std::unique_ptr<cInputEvent> refused(cInputEvent::NewKey(code, true));
        cInput::AddEvent(refused.get(), false);
        EXPECT_TRUE(cLinuxMain_GetEvents().IsEmpty()) << code;
    }
    // Codes outside the table answer a down time of 0.
    EXPECT_EQ(cInput::GetDownTimeSec(-1), 0.0f);
    EXPECT_EQ(cInput::GetDownTimeSec(124), 0.0f);
    // A null event is ignored and nothing is queued.
    cInput::AddEvent(nullptr, false);
    EXPECT_TRUE(cLinuxMain_GetEvents().IsEmpty());
    // A move carries Code -1 and is queued: only key events are checked.
    cInput::AddEvent(cInputEvent::NewMove(cVec2(1, 2), cVec2(0, 0)), false);
    EXPECT_EQ(TakeDescribed(), (std::vector<std::string>{"move 1,2 d0,0"}));
}

TEST_F(cInputQueue, FirstInFirstOutAndToFrontIsTakenNext) {
    cInput::AddEvent(cInputEvent::NewKey(1, true), false);
    cInput::AddEvent(cInputEvent::NewKey(2, true), false);
    // Passing true puts the event at the front, ahead of the two queued before it.
    cInput::AddEvent(cInputEvent::NewKey(3, false), true);
    EXPECT_EQ(TakeDescribed(), (std::vector<std::string>{"key 3 up", "key 1 down", "key 2 down"}));
    // An empty queue gives null.
    EXPECT_EQ(cInput::GetEvent(), nullptr);
}

TEST_F(cInputQueue, PressesRecordTheirTimeReleasesDoNot) {
    At(1.5);
    cInput::AddEvent(cInputEvent::NewKey(52, true), false);
    cInput::AddEvent(cInputEvent::NewWheel(cInputCode::WheelUp, 1.0f, cVec2(3, 4)), false);
    At(2.5);
    cInput::AddEvent(cInputEvent::NewKey(52, false), false);
    // The release at 2.5 leaves the press time of 1.5 in place, and the wheel records its press
    // time the same way.
    EXPECT_FLOAT_EQ(cInput::GetDownTimeSec(52), 1.5f);
    EXPECT_FLOAT_EQ(cInput::GetDownTimeSec(cInputCode::WheelUp), 1.5f);
}

TEST_F(cInputQueue, TakingAnEventSetsTheMouseStateOfThatEvent) {
    cInput::AddEvent(cInputEvent::NewMove(cVec2(10, 20), cVec2(1, -2)), false);
    cInputEvent* press = cInputEvent::NewKey(cInputCode::LeftButton, true, cVec2(11, 21));
    press->KeyMouse.DoubleClick = true;
    cInput::AddEvent(press, false);
    cInput::AddEvent(cInputEvent::NewWheel(cInputCode::WheelDown, -1.0f, cVec2(99, 99)), false);
    cInput::AddEvent(cInputEvent::NewChar(-1, 'x'), false);
    cInput::AddEvent(cInputEvent::NewKey(cInputCode::LeftButton, false, cVec2(12, 22)), false);

    // Each GetEvent hands the event to the caller; reset deletes the previous one.
    std::unique_ptr<cInputEvent> e(cInput::GetEvent());  // move
    EXPECT_EQ(cInput::GetMousePosition(), cVec2(10, 20));
    EXPECT_EQ(cInput::GetMouseDelta(), cVec2(1, -2));
    e.reset(cInput::GetEvent());  // double-click press
    EXPECT_EQ(cInput::GetMousePosition(), cVec2(11, 21));
    // The press carries no movement, so the delta becomes zero.
    EXPECT_EQ(cInput::GetMouseDelta(), cVec2(0, 0));
    EXPECT_TRUE(cInput::IsDoubleClick());
    EXPECT_TRUE(cInput::IsDown(cInputCode::LeftButton));
    e.reset(cInput::GetEvent());  // wheel: the position stays
    EXPECT_EQ(cInput::GetWheelDelta(), -1.0f);
    EXPECT_FALSE(cInput::IsDoubleClick());
    EXPECT_EQ(cInput::GetMousePosition(), cVec2(11, 21));
    // The wheel event sets the wheel delta but keeps the position of the press rather than 99,99,
    // and a wheel code never reads as held.
    EXPECT_FALSE(cInput::IsDown(cInputCode::WheelDown));
    e.reset(cInput::GetEvent());  // character: every per-event value cleared
    EXPECT_EQ(cInput::GetWheelDelta(), 0.0f);
    // The position from the last pointer event also survives in the Acquire reading.
    EXPECT_EQ(cInput::GetMousePositionAcquire(), cVec2(11, 21));
    e.reset(cInput::GetEvent());  // release
    EXPECT_FALSE(cInput::IsDown(cInputCode::LeftButton));
    EXPECT_EQ(cInput::GetMousePosition(), cVec2(12, 22));
}

TEST_F(cInputQueue, FreeEventsDeletesEveryEventAndReleasesTheButtons) {
    int live = cDebug::GetInstance()->InputEventsCount;
    cInput::AddEvent(cInputEvent::NewKey(cInputCode::RightButton, true, cVec2(1, 1)), false);
    // The taken press is deleted at once, yet the button stays down: the held state comes from
    // taking the event.
    delete cInput::GetEvent();
    EXPECT_TRUE(cInput::IsDown(cInputCode::RightButton));
    cInput::AddEvent(cInputEvent::NewKey(5, true), false);
    cInput::AddEvent(cInputEvent::NewChar(-1, 'a'), false);
    // Only the two events still queued are live; the taken one was already deleted.
    EXPECT_EQ(cDebug::GetInstance()->InputEventsCount, live + 2);
    cInput::FreeEvents();
    EXPECT_EQ(cDebug::GetInstance()->InputEventsCount, live);
    EXPECT_EQ(cInput::GetEvent(), nullptr);
    // Besides deleting the queued events, FreeEvents releases the held button.
    EXPECT_FALSE(cInput::IsDown(cInputCode::RightButton));
}

/*
================================================================================
Vibrations
================================================================================
*/

TEST_F(cInputQueue, VibrationsEndOnTimeAndStopAllAtOnce) {
    At(1.0);
    cInput::AddVibration(0.5f, 0.5f, 0.25f);
    cInput::AddVibration(1.0f, 0.0f, 2.0f);
    // Both start at 1.0. The first, given 0.25, has ended by 1.5, while the second, given 2.0,
    // remains; the check identifies it by its first argument, 1.0.
    At(1.5);
    cInput::UpdateVibrations();
    ASSERT_EQ(cInput_S.Vibrations.Count(), 1);
    EXPECT_EQ(cInput_S.Vibrations[0].Left, 1.0f);
    cInput::StopVibrations();
    EXPECT_EQ(cInput_S.Vibrations.Count(), 0);
}

/*
================================================================================
Home-button orientation
================================================================================
*/

TEST_F(cInputQueue, TurnedDevicesTurnPointsAQuarterAroundTheViewerAndBack) {
    orvex_test::RecordingRenderer render;
    // The viewer is static so that it outlives the test, because the renderer keeps the pointer.
    static cViewer viewer;  // the renderer keeps pointing at it
    viewer.Viewport = cRect(0, 0, 1024, 768);
    cRender::SetViewer(&viewer);
    cSettings* settings = cSettings::GetInstance();
    struct Case {
        bool right, left;
        cVec2 oriented, delta;  // of the point (10, 20) and the movement (3, 4)
    } cases[] = {
        {true, false, cVec2(748, 10), cVec2(-4, 3)},
        {true, true, cVec2(748, 10), cVec2(-4, 3)},  // the right side is asked first
        {false, true, cVec2(20, 1014), cVec2(4, -3)},
        {false, false, cVec2(10, 20), cVec2(3, 4)},
    };
    for (const Case& c : cases) {
        settings->HomeButtonOnTheRight = c.right;
        settings->HomeButtonOnTheLeft = c.left;
        EXPECT_EQ(cInput::GetPosOrient(cVec2(10, 20)), c.oriented);
        // Unorienting the turned point must give back the original point.
        EXPECT_EQ(cInput::GetPosUnorient(c.oriented), cVec2(10, 20));
        EXPECT_EQ(cInput::GetDeltaOrient(cVec2(3, 4)), c.delta);
        cInput::AddEvent(cInputEvent::NewMove(cVec2(10, 20), cVec2(3, 4)), false);
        delete cInput::GetEvent();
        EXPECT_EQ(cInput::GetMousePositionOrient(), c.oriented);
        // The taken move stores the raw position; only the Orient reading turns it.
        EXPECT_EQ(cInput::GetMousePosition(), cVec2(10, 20));
    }
}
