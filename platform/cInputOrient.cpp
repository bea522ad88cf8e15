// Home-button orientation: when the device is turned with its home button on
// the right or the left, input points turn a quarter around the viewer.
#include "app/cSettings.h"
#include "platform/cInput.h"
#include "platform/cInputState.h"
#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

struct Orientation {
    bool Right;  // home button on the right (consulted first)
    bool Left;   // home button on the left
    float W, H;  // size of the current viewer's rectangle
};

// The settings' two flags and the current viewer's size, read on every call.
static Orientation ReadOrientation() {
    const cSettings* settings = cSettings::GetInstance();
    Orientation o = {settings->HomeButtonOnTheRight, settings->HomeButtonOnTheLeft, 0.0f, 0.0f};
    if (!o.Right && !o.Left) return o;
    if (const cViewer* viewer = cRender::GetViewer()) {
        o.W = viewer->Viewport.Right - viewer->Viewport.Left;
        o.H = viewer->Viewport.Bottom - viewer->Viewport.Top;
    }
    return o;
}

cVec2 cInput::GetPosOrient(const cVec2& p) {
    Orientation o = ReadOrientation();
    if (o.Right) return cVec2(o.H - p.y, p.x);
    if (o.Left) return cVec2(p.y, o.W - p.x);
    return p;
}

cVec2 cInput::GetPosUnorient(const cVec2& q) {
    Orientation o = ReadOrientation();
    if (o.Right) return cVec2(q.y, o.H - q.x);
    if (o.Left) return cVec2(o.W - q.y, q.x);
    return q;
}

cVec2 cInput::GetDeltaOrient(const cVec2& d) {
    Orientation o = ReadOrientation();
    if (o.Right) return cVec2(-d.y, d.x);
    if (o.Left) return cVec2(d.y, -d.x);
    return d;
}

void cInput::UpdateMousePosOrient() { cInput_S.MousePosOrient = GetPosOrient(cInput_S.MousePos); }

}  // namespace orvex
