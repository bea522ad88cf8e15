// The pen-input test: strokes of pen, eraser, mouse and fingers delivered as
// queued input events through the widget registry, drawn on the recording back
// end and read back as discs and texts.
#include "app/Penmark.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/cSettings.h"
#include "platform/cInput.h"
#include "platform/cLinuxMain_Tablet.h"
#include "render/cFreeViewer.h"
#include "render/cRender.h"
#include "tests/app/TestFrame.h"
#include "tests/render/FreeViewerReference.h"
#include "tests/support/ClientWindow.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/RequiredTools.h"
#include "widgets/cWidgets.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// Used as a pen pressure to show that a NaN pressure gets the smallest radius, and as a sleep
// length that must give 0 ms.
const float NaN = std::numeric_limits<float>::quiet_NaN();
// The zero movement for events that carry none, such as a Down or an Up, and PenAt's default
// delta.
const cVec2 Still(0, 0);

/*
================================================================================
PenmarkTest: a Penmark in layer 0, a 800 x 600 view, the recording back end.
================================================================================
*/
class PenmarkTest : public testing::Test {
protected:
    // Frame() clears it before each render, so a read-back holds only the calls of that one frame.
    RecordingRenderer render;
    // SetUp gives it an 800 x 600 viewport and makes it the current viewer; the text positions
    // below are measured in that view, and one test widens it to 1400.
    cFreeViewer viewer{DefaultFreeArgs()};
    // Once AddWidget accepts it, the registry owns it: TearDown's FreeAll frees it, so the fixture
    // never deletes it itself.
    Penmark* pen = nullptr;

    // Queued events are dropped before the Penmark is registered, so none left by an earlier test
    // reaches it.
    void SetUp() override {
        WriteTestFrameFonts();
        viewer.Viewport = cRect(0, 0, 800, 600);
        cRender::SetViewer(&viewer);
        cInput::FreeEvents();
        pen = new Penmark;
        ASSERT_EQ(cWidgets::AddWidget(pen, 0), 0);
    }
    // Undoes SetUp; the viewer is a member that dies with the fixture, so cRender is given nullptr
    // rather than keep a pointer to it.
    void TearDown() override {
        cWidgets::FreeAll();
        cInput::FreeEvents();
        cRender::SetViewer(nullptr);
    }

    // Queues the events and lets the registry hand them out, as a frame does.
    static void Deliver(std::vector<cInputEvent*> events) {
        for (cInputEvent* e : events) cInput::AddEvent(e, false);
        cWidgets::HandleInputEvents();
    }
    // Only the delta-reading test passes a movement; the others rely on Still, and eraser defaults
    // to a pen stroke.
    static cInputEvent* PenAt(cInputPhase::Enum phase, float x, float y, float pressure, bool eraser = false,
                              cVec2 delta = Still) {
        return cInputEvent::NewPen(eraser, phase, cVec2(x, y), delta, pressure);
    }
    // Renders the Penmark alone on an emptied recording and reads the calls back as disc draws and
    // texts.
    TestFrame Frame() {
        render->Clear();
        pen->OnRender();
        return ReadFrame(*render);
    }
    // Copied into std::vector so gtest can compare and print them; Radii holds one radius per
    // sample, at the same index as in Points.
    std::vector<cVec2> Samples() const { return {pen->Points.Ptr(), pen->Points.Ptr() + pen->Points.Count()}; }
    std::vector<float> Radii() const {
        return {pen->PointRadiuses.Ptr(), pen->PointRadiuses.Ptr() + pen->PointRadiuses.Count()};
    }
};

// The size is checked with ASSERT first so the loop can index all three vectors; 1e-4 allows for
// radii computed in float, such as 11.05.
void ExpectDiscs(const std::vector<FrameDisc>& discs, const std::vector<cVec2>& centres,
                 const std::vector<float>& radii, const cColor& color) {
    ASSERT_EQ(discs.size(), centres.size());
    for (size_t i = 0; i < discs.size(); i++) {
        EXPECT_NEAR(discs[i].X, centres[i].x, 1e-4) << i;
        EXPECT_NEAR(discs[i].Y, centres[i].y, 1e-4) << i;
        EXPECT_NEAR(discs[i].Radius, radii[i], 1e-4) << i;
        EXPECT_EQ(discs[i].Color, Packed(color)) << i;
    }
}

// ASSERT_NE ends only this helper when the text is missing; position and height must match
// exactly.
void ExpectText(const TestFrame& frame, const std::string& text, float x, float y, int height,
                const cColor& color) {
    const FrameText* t = frame.Find(text);
    ASSERT_NE(t, nullptr) << "no \"" << text << "\" among the texts drawn";
    EXPECT_EQ(t->X, x) << text;
    EXPECT_EQ(t->Y, y) << text;
    EXPECT_EQ(t->Height, height) << text;
    EXPECT_EQ(t->Color, Packed(color)) << text;
}

}  // namespace

/* ==== reflection and lifetime ==== */

TEST(Penmark, SavesItsEightSettingsInOrderAndStartsFromTheirDefaults) {
    // A plain object, never registered, so its defaults are seen before anything touches it.
    Penmark pen;
    EXPECT_FALSE(pen.EnableSleep);
    EXPECT_EQ(pen.SleepTimeSec, 0.5f);
    EXPECT_EQ(pen.PenMinRadius, 0.1f);
    EXPECT_EQ(pen.PenMaxRadius, 22.0f);
    EXPECT_EQ(pen.MouseRadius, 3.0f);
    EXPECT_EQ(pen.TouchRadius, 20.0f);
    EXPECT_EQ(pen.TouchTraceRadius, 4.0f);
    EXPECT_FALSE(pen.ReadDeltasInsteadPos);
    EXPECT_EQ(pen.MouseButton, -1);
    EXPECT_TRUE(pen.Points.IsEmpty());

    // Each setting gets a value differing from its default, so the reloaded object can only have
    // it from the text.
    pen.EnableSleep = true;
    pen.SleepTimeSec = 1.25f;
    pen.PenMinRadius = 2;
    pen.PenMaxRadius = 7;
    pen.MouseRadius = 5;
    pen.TouchRadius = 30;
    pen.TouchTraceRadius = 6;
    pen.ReadDeltasInsteadPos = true;
    cStr text;
    ASSERT_TRUE(pen.WriteToString(&text));
    std::string saved = text.Ptr();
    // Each search starts where the previous key was found, so a key written before its predecessor
    // is not found and fails the order check.
    size_t at = 0;
    for (const char* key : {"EnableSleep", "SleepTimeSec", "PenMinRadius", "PenMaxRadius", "MouseRadius",
                            "TouchRadius", "TouchTraceRadius", "ReadDeltasInsteadPos"}) {
        size_t found = saved.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in order in " << saved;
        at = found;
    }
    // Starts from the defaults; only ReadFromString can give it the values checked below.
    Penmark loaded;
    ASSERT_TRUE(loaded.ReadFromString(text));
    EXPECT_TRUE(loaded.EnableSleep);
    EXPECT_EQ(loaded.SleepTimeSec, 1.25f);
    EXPECT_EQ(loaded.PenMinRadius, 2.0f);
    EXPECT_EQ(loaded.PenMaxRadius, 7.0f);
    EXPECT_EQ(loaded.MouseRadius, 5.0f);
    EXPECT_EQ(loaded.TouchRadius, 30.0f);
    EXPECT_EQ(loaded.TouchTraceRadius, 6.0f);
    EXPECT_TRUE(loaded.ReadDeltasInsteadPos);
}

// The registry deletes what it owns; the singleton must not outlive that as
// a dangling pointer (the sanitizer build would catch its use).
TEST(Penmark, TheSingletonFreedWithItsLayerIsMadeAnewAndTemporariesLeaveItAlone) {
    // A second call must give the same object, not make another.
    Penmark* first = Penmark::GetInstance();
    EXPECT_EQ(Penmark::GetInstance(), first);
    // Making and deleting another Penmark must leave the singleton pointer untouched.
    delete new Penmark;  // a registration temporary
    EXPECT_EQ(Penmark::GetInstance(), first);
    // Registered, the singleton belongs to layer 0; FreeLayer(0) deletes it, and the next
    // GetInstance must build a new one, which EnableSleep being false again shows.
    ASSERT_GE(cWidgets::AddWidget(first, 0), 0);
    first->EnableSleep = true;
    cWidgets::FreeLayer(0);
    Penmark* second = Penmark::GetInstance();
    EXPECT_FALSE(second->EnableSleep) << "a new instance with the defaults";
    // This instance was never registered, so the test deletes it itself.
    delete second;
}

/* ==== pen and eraser ==== */

TEST_F(PenmarkTest, PenSamplesAreDiscsSizedByPressureInOneDrawAndStayGrayAfterThePenLifts) {
    // With the default radii 0.1 and 22, the radius is 0.1 + pressure x 21.9: pressure 0 gives
    // 0.1, 1 gives 22, and 1.5 gives 32.95, since pressure above 1 is not clamped.
    Deliver({PenAt(cInputPhase::Down, 100, 200, 0), PenAt(cInputPhase::Move, 110, 200, 1),
             PenAt(cInputPhase::Move, 120, 200, 1.5f), PenAt(cInputPhase::Move, 130, 200, NaN)});
    EXPECT_TRUE(pen->PenDown);
    EXPECT_FALSE(pen->EraserDown);
    const std::vector<cVec2> centres = {cVec2(100, 200), cVec2(110, 200), cVec2(120, 200), cVec2(130, 200)};
    const std::vector<float> radii = {0.1f, 22.0f, 32.95f, 0.1f};  // a NaN pressure counts as none

    TestFrame f = Frame();
    // Every sample goes in one draw call; with no finger down there is no second draw for touch
    // discs.
    ASSERT_EQ(f.DiscDraws.size(), 1u) << "all samples in one call; no touches, no disc";
    ExpectDiscs(f.DiscDraws[0], centres, radii, cColor::Blue);
    // The point count is drawn in white at the last sample, (130, 200).
    ExpectText(f, "4 points", 130, 200, 24, cColor::White);
    // The highlighted piece keeps the plain "pen" x of 184; its y is 50 - 6 + 24 = 68, against 50
    // + 16 = 66 for the plain one.
    ExpectText(f, "PEN", 184, 50 - 6 + 24, 24, cColor::Blue);

    // The Up ends the stroke but keeps its samples, which are drawn gray, and "pen" goes back to
    // the plain 16 font.
    Deliver({PenAt(cInputPhase::Up, 130, 200, 0)});
    EXPECT_FALSE(pen->PenDown);
    f = Frame();
    ExpectDiscs(f.DiscDraws[0], centres, radii, cColor::Gray);
    ExpectText(f, "pen", 184, 66, 16, cColor::Blue);

    // A new stroke replaces the old samples: only two discs, drawn red; pressure 0.5 gives 0.1 +
    // 0.5 x 21.9 = 11.05.
    Deliver({PenAt(cInputPhase::Down, 5, 6, 1, true), PenAt(cInputPhase::Move, 7, 8, 0.5f, true)});
    EXPECT_TRUE(pen->EraserDown);
    EXPECT_FALSE(pen->PenDown);
    f = Frame();
    ExpectDiscs(f.DiscDraws[0], {cVec2(5, 6), cVec2(7, 8)}, {22.0f, 11.05f}, cColor::Red);
    // 184 + 24 + 16 = 224, the x where "eraser" sits in the plain line.
    ExpectText(f, "ERASER", 184 + 24 + 16, 68, 24, cColor::Red);
    ExpectText(f, "2 points", 7, 8, 24, cColor::White);
}

// A Move and an Up with no Down before them must not start a stroke.
TEST_F(PenmarkTest, AMoveWithoutAStrokeAddsNothing) {
    Deliver({PenAt(cInputPhase::Move, 1, 2, 1), PenAt(cInputPhase::Up, 1, 2, 0)});
    EXPECT_TRUE(pen->Points.IsEmpty());
    TestFrame f = Frame();
    EXPECT_TRUE(f.DiscDraws.empty());
    // With no samples the point-count label is not drawn at all.
    EXPECT_EQ(f.Find("0 points"), nullptr);
}

// With deltas, every stroke kind still starts at the absolute position.
TEST_F(PenmarkTest, StrokesFollowPositionsOrAddUpMovementsAfterAnAbsoluteFirstSample) {
    // Events are made fresh by a function for each run, since every Deliver passes them on.
    struct Kind {
        const char* Name;
        std::vector<cInputEvent*> (*Events)();
    };
    const Kind kinds[] = {
        {"pen",
         [] {
             return std::vector<cInputEvent*>{PenAt(cInputPhase::Down, 10, 20, 0.5f),
                                              PenAt(cInputPhase::Move, 500, 500, 0.5f, false, cVec2(3, 4)),
                                              PenAt(cInputPhase::Move, 500, 500, 0.5f, false, cVec2(3, 4))};
         }},
        {"mouse",
         [] {
             return std::vector<cInputEvent*>{cInputEvent::NewKey(cInputCode::LeftButton, true, cVec2(10, 20)),
                                              cInputEvent::NewMove(cVec2(500, 500), cVec2(3, 4)),
                                              cInputEvent::NewMove(cVec2(500, 500), cVec2(3, 4))};
         }},
        {"touch",
         [] {
             return std::vector<cInputEvent*>{
                 cInputEvent::NewTouch(4, cInputPhase::Down, cVec2(10, 20), Still),
                 cInputEvent::NewTouch(4, cInputPhase::Move, cVec2(500, 500), cVec2(3, 4)),
                 cInputEvent::NewTouch(4, cInputPhase::Move, cVec2(500, 500), cVec2(3, 4))};
         }},
    };
    for (const Kind& kind : kinds) {
        for (bool deltas : {false, true}) {
            SCOPED_TRACE(std::string(kind.Name) + (deltas ? " with deltas" : " with positions"));
            // Reset empties the samples between runs; with deltas (10, 20) + (3, 4) = (13, 24),
            // then (16, 28), ignoring the (500, 500) positions, while positions mode ignores the
            // deltas.
            pen->Reset();
            pen->ReadDeltasInsteadPos = deltas;
            Deliver(kind.Events());
            std::vector<cVec2> expected = deltas ? std::vector<cVec2>{cVec2(10, 20), cVec2(13, 24), cVec2(16, 28)}
                                                 : std::vector<cVec2>{cVec2(10, 20), cVec2(500, 500), cVec2(500, 500)};
            EXPECT_EQ(Samples(), expected);
        }
    }
}

// Once through the platform layer's real handlers: a hand-made stylus and
// eraser (pressure axis 0..2048) on a window whose drawing area is 300 x 200,
// so a top-down y of 20 is 180 from the bottom. A pen contact also presses
// the left button, which the pen stroke leaves to others.
TEST_F(PenmarkTest, AHandMadeTabletThroughTheGtkHandlersDrawsPressureDiscs) {
    ClientWindow window(300, 200);
    ASSERT_TRUE(orvex_test::DisplayOpen());
    const std::vector<GdkDeviceAxis> pressureOnly = {{GDK_AXIS_PRESSURE, 0, 2048}};
    FakeDevice stylus("Wacom Intuos Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN, pressureOnly);
    FakeDevice eraser("Wacom Intuos Pen eraser", GDK_SOURCE_ERASER, GDK_MODE_SCREEN, pressureOnly);
    // The platform layer tells these fake devices apart through the two globals; they are cleared
    // at the end so no later test sees a tablet.
    cLinuxMain_Stylus = *stylus;
    cLinuxMain_Eraser = *eraser;

    SendButton(GDK_BUTTON_PRESS, 1, 10, 20, *stylus, {0});
    // 1024 on the 0..2048 axis is pressure 0.5, giving radius 11.05; 2048 gives 22.
    SendMotion(12, 20, *stylus, {1024});
    SendMotion(14, 22, *stylus, {2048});
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(pen->PenDown);
    EXPECT_EQ(pen->MouseButton, -1) << "the button that came with the contact draws no mouse stroke";
    EXPECT_EQ(Samples(), (std::vector<cVec2>{cVec2(10, 180), cVec2(12, 180), cVec2(14, 178)}));
    EXPECT_EQ(Radii(), (std::vector<float>{0.1f, 11.05f, 22.0f}));
    SendButton(GDK_BUTTON_RELEASE, 1, 14, 22, *stylus, {0});
    cWidgets::HandleInputEvents();
    EXPECT_FALSE(pen->PenDown);

    // Full pressure gives radius 22, at y 200 - 50 = 150.
    SendButton(GDK_BUTTON_PRESS, 1, 50, 50, *eraser, {2048});
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(pen->EraserDown);
    EXPECT_EQ(Samples(), std::vector<cVec2>{cVec2(50, 150)});
    ExpectDiscs(Frame().DiscDraws[0], {cVec2(50, 150)}, {22}, cColor::Red);
    SendButton(GDK_BUTTON_RELEASE, 1, 50, 50, *eraser, {0});
    cWidgets::HandleInputEvents();
    // The tablet state set by these handlers is reset so later tests start without a pen pressed
    // or an eraser used.
    cLinuxMain_Stylus = cLinuxMain_Eraser = nullptr;
    cLinuxMain_Tablet::PenPressed = cLinuxMain_Tablet::EraserUsed = false;
}

/* ==== keys and mouse ==== */

TEST_F(PenmarkTest, EveryMouseButtonButTheWheelStartsAStrokeAtThePointer) {
    // 96 and 97 are left out here; they are the wheel codes used with NewWheel below. Each other
    // button starts a one-sample stroke of MouseRadius 3 and its release ends it.
    for (int button : {93, 94, 95, 98, 99}) {
        Deliver({cInputEvent::NewKey(button, true, cVec2(30, 40))});
        EXPECT_EQ(pen->MouseButton, button);
        EXPECT_EQ(Samples(), std::vector<cVec2>{cVec2(30, 40)});
        EXPECT_EQ(Radii(), std::vector<float>{3.0f});
        Deliver({cInputEvent::NewKey(button, false, cVec2(30, 40))});
        EXPECT_EQ(pen->MouseButton, -1) << button;
    }
    pen->Reset();
    // With no stroke on, neither the wheel codes nor keys such as A and Enter are claimed.
    for (int other : {96, 97, int(cInputCode::A), int(cInputCode::Enter)}) {
        EXPECT_FALSE(pen->OnButtonDown(other)) << other;
        EXPECT_FALSE(pen->OnButtonUp(other)) << other;
    }
    Deliver({cInputEvent::NewWheel(96, 1, cVec2(1, 1)), cInputEvent::NewWheel(97, -1, cVec2(1, 1))});
    EXPECT_EQ(pen->MouseButton, -1);
    EXPECT_TRUE(pen->Points.IsEmpty());
    EXPECT_FALSE(pen->OnMouseMove()) << "no stroke: the move is left to others";
}

// A left press and one move give two samples of radius 3, drawn white.
TEST_F(PenmarkTest, AMouseStrokeIsWhiteSwallowsOtherButtonsAndEndsWithItsOwn) {
    Deliver({cInputEvent::NewKey(cInputCode::LeftButton, true, cVec2(10, 10)),
             cInputEvent::NewMove(cVec2(20, 10), cVec2(10, 0))});
    // During a mouse stroke other buttons, the wheel included, return true: the Penmark takes
    // them.
    EXPECT_TRUE(pen->OnButtonDown(cInputCode::RightButton)) << "swallowed";
    EXPECT_TRUE(pen->OnButtonDown(96)) << "the wheel too";
    EXPECT_TRUE(pen->OnButtonUp(cInputCode::RightButton));
    EXPECT_EQ(pen->MouseButton, cInputCode::LeftButton) << "another button's release ends nothing";
    EXPECT_EQ(pen->Points.Count(), 2);

    TestFrame f = Frame();
    ExpectDiscs(f.DiscDraws[0], {cVec2(10, 10), cVec2(20, 10)}, {3, 3}, cColor::White);
    // 184 + 24 + 16 + 48 + 40 = 312, where "mouse" sits in the plain line.
    ExpectText(f, "MOUSE", 184 + 24 + 16 + 48 + 40, 68, 24, cColor::White);

    // Fingers stay out while the mouse draws.
    Deliver({cInputEvent::NewTouch(1, cInputPhase::Down, cVec2(5, 5), Still)});
    EXPECT_TRUE(pen->TouchIDs.IsEmpty());
    EXPECT_EQ(pen->Points.Count(), 2);

    // Only the stroke's own button ends it; a second release of it is not claimed.
    EXPECT_TRUE(pen->OnButtonUp(cInputCode::LeftButton));
    EXPECT_EQ(pen->MouseButton, -1);
    EXPECT_FALSE(pen->OnButtonUp(cInputCode::LeftButton));
    EXPECT_EQ(pen->Points.Count(), 2) << "the stroke stays";
}

// Mouse buttons are not claimed during a pen stroke or while a finger is down; a pen Down after a
// mouse press ends the mouse stroke and starts fresh samples.
TEST_F(PenmarkTest, MouseButtonsAreLeftToOthersDuringAPenStrokeOrATouchAndAPenDownEndsAMouseStroke) {
    pen->OnPenDown(false, cVec2(1, 1), 0.5f);
    EXPECT_FALSE(pen->OnButtonDown(cInputCode::LeftButton));
    pen->OnPenUp();
    pen->OnTouchDown(3, cVec2(2, 2));
    EXPECT_FALSE(pen->OnButtonDown(cInputCode::MiddleButton));
    EXPECT_EQ(pen->MouseButton, -1);
    pen->OnTouchUp(3);

    Deliver({cInputEvent::NewKey(cInputCode::LeftButton, true, cVec2(10, 10))});
    Deliver({PenAt(cInputPhase::Down, 50, 60, 0)});
    EXPECT_EQ(pen->MouseButton, -1);
    EXPECT_TRUE(pen->PenDown);
    EXPECT_EQ(Samples(), std::vector<cVec2>{cVec2(50, 60)});
}

TEST_F(PenmarkTest, KeysSAnd1WorkMidStroke) {
    // S is reached from A, taking letter codes to run in alphabet order; TabletLibrary is first
    // set to 3 so key 1's reset to 0 shows.
    const int keyS = cInputCode::A + ('S' - 'A'), key1 = 14;
    cSettings::GetInstance()->TabletLibrary = 3;
    Deliver({cInputEvent::NewKey(cInputCode::LeftButton, true, cVec2(10, 10))});
    EXPECT_TRUE(pen->OnButtonDown(keyS));
    EXPECT_TRUE(pen->EnableSleep);
    EXPECT_TRUE(pen->OnButtonDown(key1));
    EXPECT_EQ(cSettings::GetInstance()->TabletLibrary, 0) << "back to \"Default\"";
    EXPECT_EQ(pen->MouseButton, cInputCode::LeftButton);
    pen->OnPenDown(false, cVec2(1, 1), 0.5f);
    // Through the queue, mid pen stroke, S still toggles sleep and the stroke is not ended.
    Deliver({cInputEvent::NewKey(keyS, true)});
    EXPECT_FALSE(pen->EnableSleep);
    EXPECT_TRUE(pen->PenDown) << "the stroke goes on";
}

/* ==== touches ==== */

TEST_F(PenmarkTest, FingersLeaveTracesAndCarryLabelledDiscsWhileDown) {
    // Finger 7 never went down, so its Move and Up are ignored; traces take TouchTraceRadius 4.
    Deliver({cInputEvent::NewTouch(1, cInputPhase::Down, cVec2(10, 10), Still),
             cInputEvent::NewTouch(2, cInputPhase::Down, cVec2(50, 50), Still),
             cInputEvent::NewTouch(1, cInputPhase::Move, cVec2(12, 10), cVec2(2, 0)),
             cInputEvent::NewTouch(7, cInputPhase::Move, cVec2(90, 90), cVec2(1, 1)),
             cInputEvent::NewTouch(7, cInputPhase::Up, cVec2(90, 90), Still)});
    EXPECT_EQ(Samples(), (std::vector<cVec2>{cVec2(10, 10), cVec2(50, 50), cVec2(12, 10)}))
        << "an unknown finger adds no sample";
    EXPECT_EQ(Radii(), (std::vector<float>{4, 4, 4}));
    ASSERT_EQ(pen->TouchIDs.Count(), 2);

    TestFrame f = Frame();
    ASSERT_EQ(f.DiscDraws.size(), 2u);
    // The traces come first in gray; then one yellow disc of TouchRadius 20 per finger down, with
    // its id drawn at its place.
    ExpectDiscs(f.DiscDraws[0], Samples(), Radii(), cColor::Gray);
    ExpectDiscs(f.DiscDraws[1], {cVec2(12, 10), cVec2(50, 50)}, {20, 20}, cColor::Yellow);
    ExpectText(f, "1", 12, 10, 24, cColor::White);
    ExpectText(f, "2", 50, 50, 24, cColor::White);

    // Lifting finger 1 removes its entry, so finger 2's position moves to index 0.
    Deliver({cInputEvent::NewTouch(1, cInputPhase::Up, cVec2(12, 10), Still)});
    EXPECT_EQ(pen->TouchIDs.Count(), 1);
    EXPECT_EQ(pen->TouchPositions[0], cVec2(50, 50));
    EXPECT_EQ(pen->Points.Count(), 3) << "the trace stays";
    // A finger joining while one is down keeps the traces; the first of a new set clears them.
    Deliver({cInputEvent::NewTouch(5, cInputPhase::Down, cVec2(60, 60), Still)});
    EXPECT_EQ(pen->Points.Count(), 4);
    // Once fingers 2 and 5 are up, finger 6 starts a new set and the samples shrink to its one
    // point.
    Deliver({cInputEvent::NewTouch(2, cInputPhase::Up, Still, Still), cInputEvent::NewTouch(5, cInputPhase::Up, Still, Still),
             cInputEvent::NewTouch(6, cInputPhase::Down, cVec2(70, 70), Still)});
    EXPECT_EQ(Samples(), std::vector<cVec2>{cVec2(70, 70)});

    pen->Reset();
    // An eraser stroke refuses fingers just as a mouse stroke does.
    pen->OnPenDown(true, cVec2(1, 1), 1);
    pen->OnTouchDown(8, cVec2(3, 3));
    EXPECT_TRUE(pen->TouchIDs.IsEmpty()) << "no finger during an eraser stroke";
}

/* ==== text lines ==== */

// Pieces follow each other by their cell widths (8 per character in
// "Calibri 16", 12 in "Calibri B24"); a highlighted piece is the bold font
// 6 lower. Y is the pen line: the piece's y plus the line height.
TEST_F(PenmarkTest, LabelAndSleepLinesHighlightWhatIsActive) {
    struct Expected {
        std::string Text;
        float X, Y;
        int Height;
        cColor Color;
    };
    auto expectLine = [](const TestFrame& f, const std::vector<Expected>& line) {
        for (const Expected& e : line) ExpectText(f, e.Text, e.X, e.Y, e.Height, e.Color);
    };
    // Each piece starts one cell after the previous: "Make strokes with" is 17 x 8 = 136 wide, so
    // 40 + 136 + 8 = 184 for "pen"; the plain stroke line is at 50 + 16 = 66 and the sleep line at
    // 25 + 16 = 41.
    TestFrame idle = Frame();
    expectLine(idle, {{"Make strokes with", 40, 66, 16, cColor::White},
                      {"pen", 184, 66, 16, cColor::Blue},
                      {",", 208, 66, 16, cColor::White},
                      {"eraser", 224, 66, 16, cColor::Red},
                      {", or", 272, 66, 16, cColor::White},
                      {"mouse", 312, 66, 16, cColor::White},
                      {"Press key", 40, 41, 16, cColor::White},
                      {"S", 112 + 8, 41, 16, cColor::Green},
                      {"to enable", 136, 41, 16, cColor::White},
                      {"sleep", 216, 41, 16, cColor::White}});
    EXPECT_EQ(idle.Find("Pen coords"), nullptr);

    // A sleep of 0 seconds is 0 ms, so this render does not wait.
    pen->EnableSleep = true;
    pen->SleepTimeSec = 0;
    TestFrame sleeping = Frame();
    // Highlighted S: 112 + 12 = 124, y 25 - 6 + 24 = 43, 12 wide, so "to disable" starts at 124 +
    // 12 + 12 = 148 and "SLEEP" at 148 + 80 + 8 = 236.
    expectLine(sleeping, {{"Press key", 40, 41, 16, cColor::White},
                          {"S", 112 + 12, 43, 24, cColor::Green},
                          {"to disable", 148, 41, 16, cColor::White},
                          {"SLEEP", 236, 43, 24, cColor::Red}});
}

// In a view wide enough for the line to keep its place beside the sleep line.
TEST_F(PenmarkTest, CoordinatesLineComparesTheLastSampleWithTheMouseRememberedDuringAStroke) {
    viewer.Viewport = cRect(0, 0, 1400, 600);
    Deliver({cInputEvent::NewKey(cInputCode::LeftButton, true, cVec2(100, 100)),
             cInputEvent::NewMove(cVec2(110, 105), cVec2(10, 5))});
    // Both positions are (110, 105), so the difference is 0 0.
    const std::string same = "Pen coords (110 105) - Mouse coords (110 105) = 0 0";
    TestFrame f = Frame();
    // Centred on (700, 25): half the text's width to the left, half the line height down.
    ExpectText(f, same, 700 - 4 * float(same.size()), 25 + 8, 16, cColor::White);

    // After the mouse release the pen starts at (300, 200); the mouse position remembered from the
    // stroke gives 300 - 110 = 190 and 200 - 105 = 95.
    Deliver({cInputEvent::NewKey(cInputCode::LeftButton, false, cVec2(110, 105))});
    Deliver({PenAt(cInputPhase::Down, 300, 200, 1)});
    EXPECT_NE(Frame().Find("Pen coords (300 200) - Mouse coords (110 105) = 190 95"), nullptr);
    // A mouse move outside any stroke does not replace the remembered position.
    Deliver({PenAt(cInputPhase::Up, 300, 200, 0), cInputEvent::NewMove(cVec2(400, 400), cVec2(290, 295))});
    EXPECT_NE(Frame().Find("Pen coords (300 200) - Mouse coords (110 105) = 190 95"), nullptr)
        << "after the stroke the remembered position stays";
}

/* ==== sleep ==== */

TEST(Penmark, SleepRoundsToWholeMillisecondsAndRefusesWhatWouldFreezeTheLoop) {
    // 0.0004 s rounds down to 0 ms and 0.0006 s up to 1; zero, negatives and NaN give 0, -3e9
    // included; from 10 s up, infinity included, the result stays at 10000.
    const struct {
        float Seconds;
        int Ms;
    } cases[] = {
        {0.0004f, 0},  {0.0006f, 1},     {0.5f, 500},   {0, 0},
        {-1, 0},       {NaN, 0},         {10, 10000},   {3e6f, 10000},
        {-3e9f, 0},    {std::numeric_limits<float>::infinity(), 10000},
    };
    for (const auto& c : cases) EXPECT_EQ(Penmark::SleepMilliseconds(c.Seconds), c.Ms) << c.Seconds;
}

// 0.03 s is 30 ms; the steady clock cannot be moved by clock changes during the wait.
TEST_F(PenmarkTest, AFrameWithTheSleepOnLastsAtLeastTheSleep) {
    using Clock = std::chrono::steady_clock;
    pen->SleepTimeSec = 0.03f;
    pen->EnableSleep = true;
    Clock::time_point before = Clock::now();
    pen->OnRender();
    EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(30));
}
