// Penmark: the pen-input test. A reflected object (its settings show in the
// explorer) and a widget of layer 0 that draws every sample of the current
// pen, eraser, mouse or touch stroke as a disc, with three lines of text, and
// can slow the frame loop down to watch input arrive.
#pragma once

#include "app/TestScreenText.h"
#include "classengine/cClass.h"
#include "foundation/cList.h"
#include "foundation/cRect.h"
#include "foundation/cVec2.h"
#include "widgets/cWidget.h"

namespace orvex {

struct cTestTextPiece;

/*
================================================================================
Penmark

One input kind owns the test at a time: a pen stroke (PenDown or EraserDown),
a mouse stroke (MouseButton not -1) or touches (TouchIDs not empty). The
samples of a finished stroke stay until the next one starts. Positions are
window pixels, origin at the bottom left.

Sections of the implementation:
  Penmark.cpp        reflection, singleton, reset, sleep
  PenmarkInput.cpp   pen, key, mouse and touch handlers
  PenmarkRender.cpp  the frame: discs, the three text lines, then the sleep
================================================================================
*/
class Penmark : public cClass, public cWidget {
    ORVEX_CLASS(Penmark)
    void CustomCtor() override;
    void CustomDtor() override;

    // --- reflected settings ---
    bool EnableSleep;        // every frame ends with a sleep of SleepTimeSec
    float SleepTimeSec;      // seconds
    float PenMinRadius;      // disc radius of a pen or eraser sample at pressure 0
    float PenMaxRadius;      // ... at pressure 1 (the pressure is not clamped)
    float MouseRadius;       // disc radius of a mouse-stroke sample
    float TouchRadius;       // disc under each finger that is down
    float TouchTraceRadius;  // disc radius of a touch-trace sample
    bool ReadDeltasInsteadPos;  // later samples add the event's movement to the last one

    // --- stroke state (not reflected) ---
    bool PenDown = false;
    bool EraserDown = false;
    cList<cVec2> Points;          // samples of the current stroke or touch traces, oldest first
    cList<float> PointRadiuses;   // parallel to Points
    int MouseButton = -1;         // key code drawing the mouse stroke; -1 when none
    cList<int> TouchIDs;          // touches that are down, in the order they came down
    cList<cVec2> TouchPositions;  // parallel to TouchIDs

    // Made on the first call. The widget registry owns it once registered:
    // when the registry deletes it, the next call makes a new one.
    static Penmark* GetInstance();

    // Stroke state back to idle; the lists keep their memory.
    void Reset();
    // The pressure radius (a NaN pressure counts as 0).
    float PenRadius(float pressure) const;
    // Whole milliseconds of a sleep of seconds: rounded to the nearest, 0 for
    // NaN and for no time, at most 10 s so that the key that ends the sleep
    // is still read.
    static int SleepMilliseconds(float seconds);
    static constexpr int MaxSleepMilliseconds = 10000;

    // --- cWidget ---
    void OnRender() override;
    void OnPenDown(bool eraser, const cVec2& pos, float pressure) override;
    void OnPenMove(const cVec2& pos, const cVec2& delta, float pressure) override;
    void OnPenUp() override;
    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnMouseMove() override;
    void OnTouchDown(int touch, const cVec2& pos) override;
    void OnTouchMove(int touch, const cVec2& pos, const cVec2& delta) override;
    void OnTouchUp(int touch) override;

    void DrawStroke();
    void DrawTouches();
    // The text lines, each where the layout of both tests' lines puts it.
    void DrawLabels();
    void DrawCoords();
    void SleepLabels();
    // The same from a layout already made: OnRender lays the lines out once
    // a frame for all three.
    void DrawLabels(const cTestScreenText& screen);
    void DrawCoords(const cTestScreenText& screen);
    void SleepLabels(const cTestScreenText& screen);
    // The frame's layout of the pen test's and the 3D-mouse readout's lines;
    // without a viewer nothing is moved.
    cTestScreenText LayOutScreen();

    // The boxes of the text lines' glyphs where this test puts them: the
    // line of input kinds from (40, 50), the sleep line from (40, 25), the
    // coordinates line centred 25 above the middle of the view's lower edge;
    // empty when a line is not shown. The lines are drawn where
    // cTestScreenText moves these boxes, clear of the 3D-mouse readout.
    cRect LabelsBox();
    cRect SleepBox();
    cRect CoordsBox(const cRect& view);
    // The singleton while it is in a widget layer; null otherwise.
    static Penmark* Shown();

private:
    void AddPoint(const cVec2& point, float radius);
    void LookUpFonts();
    void LabelPieces(cTestTextPiece* pieces) const;  // 6 of them
    void SleepPieces(cTestTextPiece* pieces) const;  // 4 of them
    // The mouse position the coordinates line shows this frame.
    cVec2 CoordsMouse() const;
    void CoordsText(const cVec2& mouse, char* text, int size) const;
    // Where the coordinates line is centred before it is laid out.
    static cVec2 CoordsAnchor(const cRect& view);
    void SleepIfEnabled();
    bool StrokeInProgress() const { return PenDown || EraserDown || MouseButton != -1; }

    cVec2 m_CoordsMouse = cVec2::Zero;  // mouse position remembered by the coordinates line
    int m_Font = -1;                    // "Calibri 16"
    int m_BoldFont = -1;                // "Calibri B24"
    bool m_FontsLookedUp = false;
};

}  // namespace orvex
