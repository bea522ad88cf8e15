#include "app/Penmark.h"

#include <cstdio>

#include "app/TestTextLine.h"
#include "foundation/cColor.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

/* ==== Penmark: the frame ==== */

static const int Segments = 12;
static const int CentredOnPoint = 5;  // centred on x and on y

void Penmark::OnRender() {
    LookUpFonts();
    DrawStroke();
    DrawTouches();
    DrawLabels();
    DrawCoords();
    SleepLabels();
    SleepIfEnabled();
}

void Penmark::LookUpFonts() {
    if (m_FontsLookedUp) return;
    m_FontsLookedUp = true;
    m_Font = cRender::GetFontID("Calibri 16");
    m_BoldFont = cRender::GetFontID("Calibri B24");
}

// Every sample in one draw, however many there are.
void Penmark::DrawStroke() {
    const cColor& color = PenDown ? cColor::Blue
                          : EraserDown ? cColor::Red
                          : MouseButton == -1 ? cColor::Gray
                                              : cColor::White;
    cRender::FillCirclesSolid(Points.Ptr(), PointRadiuses.Ptr(), Points.Count(), color, 0, 360, Segments);
    if (Points.IsEmpty()) return;
    char text[32];
    snprintf(text, sizeof(text), "%d points", Points.Count());
    cRender::DrawString(m_BoldFont, text, Points.Last(), 0, cColor::White);
}

void Penmark::DrawTouches() {
    cRender::FillCirclesSolid(TouchPositions.Ptr(), TouchRadius, TouchPositions.Count(), cColor::Yellow, 0, 360,
                              Segments);
    for (int i = 0; i < TouchIDs.Count(); i++) {
        char text[16];
        snprintf(text, sizeof(text), "%d", TouchIDs[i]);
        cRender::DrawString(m_BoldFont, text, TouchPositions[i], 0, cColor::White);
    }
}

void Penmark::DrawLabels() {
    const cTestTextPiece pieces[] = {
        {"Make strokes with ", nullptr, cColor::White, cColor::White, false},
        {"pen", "PEN", cColor::Blue, cColor::Blue, PenDown},
        {", ", nullptr, cColor::White, cColor::White, false},
        {"eraser", "ERASER", cColor::Red, cColor::Red, EraserDown},
        {", or ", nullptr, cColor::White, cColor::White, false},
        {"mouse", "MOUSE", cColor::White, cColor::White, MouseButton != -1},
    };
    cTestTextLine_Draw(pieces, 6, cVec2(40, 50), m_Font, m_BoldFont);
}

// The last sample against the mouse: shows how far the pen's and the
// pointer's coordinates differ. The mouse position is kept after a stroke.
void Penmark::DrawCoords() {
    if (Points.IsEmpty()) return;
    if (StrokeInProgress()) m_CoordsMouse = cInput::GetMousePositionAcquire();
    const cViewer* viewer = cRender::GetViewer();
    if (!viewer) return;
    const cVec2& pen = Points.Last();
    const float pv[2] = {pen.x, pen.y};
    const float mv[2] = {m_CoordsMouse.x, m_CoordsMouse.y};
    const float dv[2] = {pen.x - m_CoordsMouse.x, pen.y - m_CoordsMouse.y};
    char p[128], m[128], d[128];  // room for the widest floats
    cTestTextLine_Floats(p, sizeof(p), pv, 2, 0);
    cTestTextLine_Floats(m, sizeof(m), mv, 2, 0);
    cTestTextLine_Floats(d, sizeof(d), dv, 2, 0);
    char text[512];
    snprintf(text, sizeof(text), "Pen coords (%s) - Mouse coords (%s) = %s", p, m, d);
    const cRect& view = viewer->Viewport;
    cRender::DrawString(m_Font, text, (view.Left + view.Right) * 0.5f, view.Top + 25, CentredOnPoint, cColor::White);
}

void Penmark::SleepLabels() {
    const cTestTextPiece pieces[] = {
        {"Press key", nullptr, cColor::White, cColor::White, false},
        {" S ", nullptr, cColor::Green, cColor::Green, EnableSleep},
        {EnableSleep ? "to disable " : "to enable ", nullptr, cColor::White, cColor::White, false},
        {"sleep", "SLEEP", cColor::White, cColor::Red, EnableSleep},
    };
    cTestTextLine_Draw(pieces, 4, cVec2(40, 25), m_Font, m_BoldFont);
}

}  // namespace orvex
