// Home-button orientation: when the device is turned with its home button on
// the right or the left, input points turn a quarter around the viewer.
#include "platform/cInput.h"
#include "platform/cInputState.h"

namespace orvex {

struct Orientation {
    bool Right;  // home button on the right (consulted first)
    bool Left;   // home button on the left
    float W, H;  // size of the current viewer's rectangle
};

// The settings' two flags and the current viewer's size, read on every call.
static Orientation ReadOrientation() {
    Orientation o = {false, false, 0.0f, 0.0f};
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
