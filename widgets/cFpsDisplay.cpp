// cFpsDisplay: fading, docking, dragging and drawing of the frame-rate box.
#include "widgets/cFpsDisplay.h"

#include "app/cSettings.h"
#include "foundation/cColor.h"
#include "foundation/cMat4.h"
#include "foundation/cPause.h"
#include "foundation/cStr.h"
#include "foundation/cTimer.h"
#include "platform/cInputKeys.h"
#include "render/cFontLayout.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cWidgets.h"

namespace orvex {

namespace {

// Pixels between the text and the box's edge.
const float TextMargin = 8;
// The band the box may be dropped in, shown while it is dragged.
constexpr cColor DockColor(cColor::FromByte(10), cColor::FromByte(35), cColor::FromByte(105), 0.392f);

cColor WithAlpha(const cColor& c, float a) { return cColor(c.r, c.g, c.b, a); }

// The two ways the device may be turned; Right is consulted first.
struct Turn {
    bool Right, Left;
    bool Any() const { return Right || Left; }
};

Turn ReadTurn() {
    const cSettings* s = cSettings::GetInstance();
    return Turn{s->HomeButtonOnTheRight, s->HomeButtonOnTheLeft};
}

// A rectangle of the turned frame on the screen: spanned by its two corners.
cRect Unturn(const cRect& r) {
    // Both corners are mapped back separately, and min and max put them in order again, whichever
    // corners the turn swapped.
    cVec2 a = cInput::GetPosUnorient(cVec2(r.Left, r.Top));
    cVec2 b = cInput::GetPosUnorient(cVec2(r.Right, r.Bottom));
    return cRect(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
}

float Clamp(float v, float lo, float hi) {
    // Max first, then min: a region narrower than nothing still gives a value.
    v = v > lo ? v : lo;
    // When lo exceeds hi, the result is hi: Clamp(5, 10, 0) gives 0.
    return v < hi ? v : hi;
}

}  // namespace

/*
================================================================================
cFpsDisplay
================================================================================
*/
cFpsDisplay::cFpsDisplay(int align, float x, float y)
    : Offset(x, y), Align(align), DockRegion(cRect::Empty), Rect(cRect::Empty) {}

cFpsDisplay::~cFpsDisplay() {
    // A box freed in the middle of a drag must not keep the mouse.
    if (cWidgets::IsCaptured(this)) cWidgets::ReleaseCapture();
}

bool cFpsDisplay::OnButtonDown(int key) {
    // While a drag holds the capture, every button press is swallowed.
    if (cWidgets::IsCaptured(this)) return true;
    if (key != cInputCode::LeftButton) return false;
    cVec2 mouse = cInput::GetMousePositionOrient();
    // The mouse and Rect are both in the turned frame, and points on the edge count as inside.
    if (mouse.x < Rect.Left || mouse.x > Rect.Right || mouse.y < Rect.Top || mouse.y > Rect.Bottom) return false;
    DragMouse = mouse;
    Dragging = true;
    cWidgets::SetCapture(this);
    return true;
}

bool cFpsDisplay::OnButtonUp(int key) {
    // Only a dragging box handles releases. Other buttons return true and are swallowed until the
    // left one ends the drag.
    if (!Dragging) return false;
    if (key == cInputCode::LeftButton) {
        Dragging = false;
        cWidgets::ReleaseCapture();
    }
    return true;
}

bool cFpsDisplay::OnMouseMove() {
    if (!Dragging) return false;
    cVec2 mouse = cInput::GetMousePositionOrient();
    // The offset advances by the step since the last move, so the box follows the pointer exactly.
    Offset = Offset + (mouse - DragMouse);
    DragMouse = mouse;
    return true;
}

void cFpsDisplay::Dock(const cRect& screen, const cRect& text) {
    // The box is the tight text rectangle grown by TextMargin on every side; its anchor point is
    // put on the screen's and then shifted by Offset.
    Rect = cRect(text.Left - TextMargin, text.Top - TextMargin, text.Right + TextMargin, text.Bottom + TextMargin);
    Rect.AlignPoint(Align, screen);
    Rect = cRect(Rect.Left + Offset.x, Rect.Top + Offset.y, Rect.Right + Offset.x, Rect.Bottom + Offset.y);
    if (Dragging || DockRegion.IsEmpty()) {
        int a = screen.GetDockingAlign(Rect, nullptr, nullptr);
        // An empty DockRegion marks the first layout, which always rebases Offset even when the
        // anchor is unchanged.
        if (a != Align || DockRegion.IsEmpty()) {
            // The anchor switches with the box left where it is.
            Align = a;
            // Rebased so that Rect stays put: with the box's point at x 30 and the screen's at x
            // 0, the x offset becomes 30.
            Offset = Rect.GetPoint(a) - screen.GetPoint(a);
        }
        DockRegion = screen.GetDockingRegion(Rect, Align);
        return;
    }
    // The band is expressed relative to the anchor to clamp Offset, and Rect moves by the same
    // amount so it matches the clamped offset.
    cRect region = screen.GetDockingRegion(Rect, Align);
    cVec2 anchor = screen.GetPoint(Align);
    cVec2 clamped(Clamp(Offset.x, region.Left - anchor.x, region.Right - anchor.x),
                  Clamp(Offset.y, region.Top - anchor.y, region.Bottom - anchor.y));
    cVec2 move = clamped - Offset;
    Offset = clamped;
    Rect = cRect(Rect.Left + move.x, Rect.Top + move.y, Rect.Right + move.x, Rect.Bottom + move.y);
}

void cFpsDisplay::OnRender() {
    static float ShownFPS = 0;
    static float Vis = 0;
    static int FontID = cRender::GetFontID("Comic Sans MS BI24");

    float fps = cTimer::GetFramesPerSecond();
    float direction = -1;
    // A zero rate counts as no measurement: the last rate stays on screen and the box fades out.
    if (fps != 0) {
        ShownFPS = fps;
        direction = 1;
    }
    // Vis moves 5 per second toward 1 or 0, which is about 0.083 a frame at 60 frames per second,
    // so a full fade takes 0.2 s.
    Vis = Clamp(Vis + cTimer::GetFrameTimeSec() * direction * 5, 0, 1);

    cStr text;
    if (cPause::GetPause()) {
        text = "Paused";
    } else {
        text = cStr::ToString(ShownFPS, 0);
        text.Append(" FPS");
    }

    const cViewer* viewer = cRender::GetViewer();
    // Without a viewer the screen is empty.
    cRect screen = viewer ? viewer->Viewport : cRect(0, 0, 0, 0);
    Turn turn = ReadTurn();
    // While turned, the width and height swap so that docking works in the turned frame.
    if (turn.Any()) screen = cRect(0, 0, screen.Height(), screen.Width());
    Dock(screen, cRender::MeasureStringTightRect(FontID, text.Ptr()));

    if (Dragging)
        cRender::FillRectangleSolid(turn.Any() ? Unturn(DockRegion) : DockRegion, DockColor);
    // Rect stays in the turned frame; only the drawn copies are mapped back to the screen.
    cRect box = turn.Any() ? Unturn(Rect) : Rect;
    cRect inner(Rect.Left + 4, Rect.Top + 4, Rect.Right - 4, Rect.Bottom - 4);
    if (turn.Any()) inner = Unturn(inner);
    cRender::FillRectangleRadialGradient(box, 10, 8, 20, WithAlpha(cColor::White, 0.3f * Vis),
                                         WithAlpha(cColor::White, 0));
    cRender::FillRectangleRadialGradient(inner, 10, 8, 20, WithAlpha(cColor::Blue, 0.3f * Vis),
                                         WithAlpha(cColor::Blue, 0));

    cVec2 at(Rect.Left + TextMargin, Rect.Bottom - TextMargin);
    cColor yellow = WithAlpha(cColor::Yellow, 0.8f * Vis);
    if (!turn.Any()) {
        cRender::DrawString(FontID, text.Ptr(), at, cFontLayout::Tight, yellow);
        return;
    }
    // In a turned frame, the text is drawn at the mapped-back origin with the world rotated a
    // quarter around it. The rotation is -90 for Right and 90 otherwise, and it is reset
    // afterwards so later drawing is not rotated.
    at = cInput::GetPosUnorient(at);
    cRender::SetWorldMatrix(cMat4::RotationAt(at, turn.Right ? -90.0f : 90.0f));
    cRender::DrawString(FontID, text.Ptr(), at, cFontLayout::Tight, yellow);
    cRender::SetWorldMatrix(cMat4::Identity);
}

}  // namespace orvex
