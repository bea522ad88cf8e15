/*
 * Draws one Penmark frame in this order: the stroke's samples, the fingers, then three text lines,
 * then the optional sleep. The text layout is computed once per frame and passed to all three line
 * drawers, each of which offsets its start by its own shift. The box methods measure the same
 * lines at their unshifted starts, so the layout can decide how far each must move. Fonts are
 * looked up lazily, on the first call that needs them.
 */
#include "app/Penmark.h"

#include <cstdio>

#include "app/Test3Dconnexion.h"
#include "app/TestScreenText.h"
#include "app/TestTextLine.h"
#include "app/cWidgetSingleton.h"
#include "foundation/cColor.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== Penmark: the frame ==== */

static const int Segments = 12;
static const int CentredOnPoint = 5;  // centred on x and on y
static const int LabelPieceCount = 6;
static const int SleepPieceCount = 4;
static const int CoordsTextSize = 512;
static const cVec2 LabelsStart(40, 50);
static const cVec2 SleepStart(40, 25);

void Penmark::OnRender() {
    LookUpFonts();
    DrawStroke();
    DrawTouches();
    // The sleep comes after every draw call of the frame, so the frame's drawing is issued before
    // the thread blocks.
    const cTestScreenText screen = LayOutScreen();
    DrawLabels(screen);
    DrawCoords(screen);
    SleepLabels(screen);
    SleepIfEnabled();
}

void Penmark::LookUpFonts() {
    if (m_FontsLookedUp) return;
    // The flag is set before the lookups, so they run once whatever GetFontID returns.
    m_FontsLookedUp = true;
    m_Font = cRender::GetFontID("Calibri 16");
    m_BoldFont = cRender::GetFontID("Calibri B24");
}

// Every sample in one draw, however many there are.
void Penmark::DrawStroke() {
    // Blue for the pen, red for the eraser, white during a mouse stroke, gray when idle, which
    // covers a finished stroke or touch traces.
    const cColor& color = PenDown ? cColor::Blue
                          : EraserDown ? cColor::Red
                          : MouseButton == -1 ? cColor::Gray
                                              : cColor::White;
    cRender::FillCirclesSolid(Points.Ptr(), PointRadiuses.Ptr(), Points.Count(), color, 0, 360, Segments);
    // The count label sits at the newest sample, so it needs at least one.
    if (Points.IsEmpty()) return;
    char text[32];
    snprintf(text, sizeof(text), "%d points", Points.Count());
    cRender::DrawString(m_BoldFont, text, Points.Last(), 0, cColor::White);
}

void Penmark::DrawTouches() {
    // One radius for every finger. IDs are drawn at the matching index of the parallel lists.
    cRender::FillCirclesSolid(TouchPositions.Ptr(), TouchRadius, TouchPositions.Count(), cColor::Yellow, 0, 360,
                              Segments);
    for (int i = 0; i < TouchIDs.Count(); i++) {
        char text[16];
        snprintf(text, sizeof(text), "%d", TouchIDs[i]);
        cRender::DrawString(m_BoldFont, text, TouchPositions[i], 0, cColor::White);
    }
}

/* ==== Penmark: the text lines ==== */

void Penmark::LabelPieces(cTestTextPiece* pieces) const {
    // The last field is true only for the kind whose stroke is running; the joining text pieces
    // always pass false.
    const cTestTextPiece line[] = {
        {"Make strokes with ", nullptr, cColor::White, cColor::White, false},
        {"pen", "PEN", cColor::Blue, cColor::Blue, PenDown},
        {", ", nullptr, cColor::White, cColor::White, false},
        {"eraser", "ERASER", cColor::Red, cColor::Red, EraserDown},
        {", or ", nullptr, cColor::White, cColor::White, false},
        {"mouse", "MOUSE", cColor::White, cColor::White, MouseButton != -1},
    };
    // The caller must supply room for LabelPieceCount pieces.
    for (int i = 0; i < LabelPieceCount; i++) pieces[i] = line[i];
}

void Penmark::SleepPieces(cTestTextPiece* pieces) const {
    const cTestTextPiece line[] = {
        {"Press key", nullptr, cColor::White, cColor::White, false},
        {" S ", nullptr, cColor::Green, cColor::Green, EnableSleep},
        {EnableSleep ? "to disable " : "to enable ", nullptr, cColor::White, cColor::White, false},
        {"sleep", "SLEEP", cColor::White, cColor::Red, EnableSleep},
    };
    for (int i = 0; i < SleepPieceCount; i++) pieces[i] = line[i];
}

cRect Penmark::LabelsBox() {
    // The box methods can be called outside OnRender, possibly before any frame has looked the
    // fonts up.
    LookUpFonts();
    cTestTextPiece pieces[LabelPieceCount];
    LabelPieces(pieces);
    return cTestTextLine_Measure(pieces, LabelPieceCount, LabelsStart, m_Font, m_BoldFont);
}

cRect Penmark::SleepBox() {
    LookUpFonts();
    cTestTextPiece pieces[SleepPieceCount];
    SleepPieces(pieces);
    return cTestTextLine_Measure(pieces, SleepPieceCount, SleepStart, m_Font, m_BoldFont);
}

cRect Penmark::CoordsBox(const cRect& view) {
    // An empty box when there is no sample, matching DrawCoords, which then draws nothing.
    if (Points.IsEmpty()) return cRect::Empty;
    LookUpFonts();
    char text[CoordsTextSize];
    CoordsText(CoordsMouse(), text, sizeof(text));
    const cVec2 at = CoordsAnchor(view);
    return cTestTextLine_Ink(m_Font, text, at.x, at.y, CentredOnPoint);
}

cTestScreenText Penmark::LayOutScreen() {
    cTestScreenText screen;
    const cViewer* viewer = cRender::GetViewer();
    // Test3Dconnexion::Shown() may be null, and the layout then has only this test's lines to
    // place.
    if (viewer) screen.LayOut(this, Test3Dconnexion::Shown(), viewer->Viewport);
    else screen.LayOut(nullptr, nullptr, cRect::Empty);  // nothing shown, nothing moves
    return screen;
}

// These overloads make a fresh layout on every call, unlike OnRender, which shares one.
void Penmark::DrawLabels() { DrawLabels(LayOutScreen()); }
void Penmark::DrawCoords() { DrawCoords(LayOutScreen()); }
void Penmark::SleepLabels() { SleepLabels(LayOutScreen()); }

void Penmark::DrawLabels(const cTestScreenText& screen) {
    cTestTextPiece pieces[LabelPieceCount];
    LabelPieces(pieces);
    cTestTextLine_Draw(pieces, LabelPieceCount, LabelsStart + screen.Shift(cTestScreenText::PenLabels), m_Font,
                       m_BoldFont);
}

void Penmark::SleepLabels(const cTestScreenText& screen) {
    cTestTextPiece pieces[SleepPieceCount];
    SleepPieces(pieces);
    cTestTextLine_Draw(pieces, SleepPieceCount, SleepStart + screen.Shift(cTestScreenText::PenSleep), m_Font,
                       m_BoldFont);
}

// During a stroke the mouse as it is now; after it, as it was last seen
// during one.
cVec2 Penmark::CoordsMouse() const { return StrokeInProgress() ? cInput::GetMousePosition() : m_CoordsMouse; }

void Penmark::CoordsText(const cVec2& mouse, char* text, int size) const {
    // Needs a non-empty Points; both callers return early when it is empty.
    const cVec2& pen = Points.Last();
    const float pv[2] = {pen.x, pen.y};
    const float mv[2] = {mouse.x, mouse.y};
    // Pen minus mouse: a pen at (100, 200) and a mouse at (98, 205) give (2, -5).
    const float dv[2] = {pen.x - mouse.x, pen.y - mouse.y};
    char p[128], m[128], d[128];  // room for the widest floats
    cTestTextLine_Floats(p, sizeof(p), pv, 2, 0);
    cTestTextLine_Floats(m, sizeof(m), mv, 2, 0);
    cTestTextLine_Floats(d, sizeof(d), dv, 2, 0);
    // snprintf truncates to size, so an overlong line is cut rather than overflowing.
    snprintf(text, size_t(size), "Pen coords (%s) - Mouse coords (%s) = %s", p, m, d);
}

// For a view with Left 0, Right 800 and Top 10, the anchor is (400, 35).
cVec2 Penmark::CoordsAnchor(const cRect& view) { return cVec2((view.Left + view.Right) * 0.5f, view.Top + 25); }

// The last sample against the mouse: shows how far the pen's and the
// pointer's coordinates differ. The mouse position is kept after a stroke.
void Penmark::DrawCoords(const cTestScreenText& screen) {
    if (Points.IsEmpty()) return;
    // Refreshed only during a stroke, so afterwards the line keeps the last position seen.
    if (StrokeInProgress()) m_CoordsMouse = cInput::GetMousePositionAcquire();
    const cViewer* viewer = cRender::GetViewer();
    // The remembered mouse is updated even when there is no viewer to draw against.
    if (!viewer) return;
    char text[CoordsTextSize];
    CoordsText(m_CoordsMouse, text, sizeof(text));
    const cVec2 at = CoordsAnchor(viewer->Viewport) + screen.Shift(cTestScreenText::PenCoords);
    cRender::DrawString(m_Font, text, at.x, at.y, CentredOnPoint, cColor::White);
}

Penmark* Penmark::Shown() {
    Penmark* pen = cWidgetSingleton<Penmark>::Existing();
    // A negative layer means the singleton is in no widget layer, and null is returned.
    return cWidgets::GetWidgetLayer(pen) >= 0 ? pen : nullptr;
}

}  // namespace orvex
