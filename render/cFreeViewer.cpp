// cFreeViewer: construction, Update, home and axis views, and the
// navigation operations that mouse, gestures and the 3D mouse drive.
#include "render/cFreeViewer.h"

#include <algorithm>
#include <cmath>

#include "foundation/cMat3.h"
#include "foundation/cMath.h"

namespace orvex {

/* ==== cFreeViewer::CtorArgs ==== */

void cFreeViewer::CtorArgs::SetDefaults() {
    cViewer::CtorArgs::SetDefaults();
    OrthoDepth = 5000;
    HomeCenter = cVec3::Zero;
    HomeAngles = cAngles(-28, 45, 0);
    HomeDistance = 20;
    HomeOrthoZoom = 20;
}

/* ==== cFreeViewer ==== */

cFreeViewer::cFreeViewer(const CtorArgs& args) {
    ZNear = args.ZNear;
    ZFar = args.ZFar;
    HomeCenter = args.HomeCenter;
    HomeAngles = args.HomeAngles;
    HomeDistance = args.HomeDistance;
    HomeOrthoZoom = args.HomeOrthoZoom;
    Home();
    Zoom = HomeOrthoZoom;
    Update();
}

cFreeViewer::~cFreeViewer() = default;

void cFreeViewer::Update() {
    cMat3 axes = Orient.ToMat3();
    Pos = Center;
    if (!OrthoMode) Pos -= axes.ToForward() * Distance;
    if (UseShift) Pos += axes.ToRight() * Shift.x + axes.ToUp() * Shift.y;
    Ortho = OrthoMode;
    OrthoZoom = Zoom;
    cViewer::Update(false);
}

void cFreeViewer::Home() {
    OrthoMode = false;
    Update();
    Center = HomeCenter;
    Orient = HomeAngles.ToQuat();
    Distance = HomeDistance;
    Aimed = false;
    UseShift = false;
    Shift = cVec2::Zero;
    Update();
}

void cFreeViewer::SetView(OrthoView::Enum view) {
    // Forward, right, up of each view, from OrthoView::Right on.
    static const cVec3 axes[8][3] = {
        {-cVec3::AxisX, -cVec3::AxisZ, cVec3::AxisY},  {-cVec3::AxisY, cVec3::AxisZ, cVec3::AxisX},
        {-cVec3::AxisZ, cVec3::AxisX, cVec3::AxisY},   {cVec3::AxisX, cVec3::AxisZ, cVec3::AxisY},
        {cVec3::AxisY, cVec3::AxisZ, -cVec3::AxisX},   {cVec3::AxisZ, -cVec3::AxisX, cVec3::AxisY},
        {-cVec3::AxisY, cVec3::AxisX, -cVec3::AxisZ},  {cVec3::AxisY, cVec3::AxisX, cVec3::AxisZ},
    };
    if (view >= OrthoView::Right && view <= OrthoView::Bottom) {
        const cVec3* v = axes[view - 1];
        Shift = cVec2::Zero;
        Orient = cMat3::FromVectors(v[0], v[1], v[2]).ToQuat();
    }
    Update();
}

void cFreeViewer::SetOrthoProj(OrthoView::Enum view) {
    OrthoMode = true;
    if (view != OrthoView::None) {
        Zoom = HomeOrthoZoom;
        SetView(view);
    }
    Update();
}

void cFreeViewer::SetPerspProj() {
    OrthoMode = false;
    Update();
}

void cFreeViewer::UpdateFromState() {
    Distance = HomeDistance;
    Center = Pos + Orient.ToMat3().ToForward() * HomeDistance;
}

/* ==== navigation ==== */

// The engine's product applies its left factor first (rows times matrices),
// so a turn in the camera's frame goes on the left of Orient and a turn
// about world axes on the right.
cQuat cFreeViewer::TurnLocal(const cQuat& orient, const cMat3& turn) { return turn.ToQuat() * orient; }
cQuat cFreeViewer::TurnWorld(const cMat3& turn, const cQuat& orient) { return orient * turn.ToQuat(); }

void cFreeViewer::Pan(const cVec2& delta, const cVec3& x, const cVec3& y) {
    // Faster far from the centre, so a drag moves the scene about as far as the mouse.
    cVec2 step = OrthoMode ? delta / Zoom : delta * (TrackSpeed * (std::fabs(Distance) + 10));
    if (UseShift)
        Shift -= step;
    else
        Center -= x * step.x + y * step.y;
    Update();
}

void cFreeViewer::Approach(float amount) {
    if (OrthoMode) {
        float zoom = Zoom + Zoom * amount * ZoomSpeed;
        if (std::isnan(zoom)) return;
        Zoom = std::clamp(zoom, MinZoom, MaxZoom);
        return;
    }
    Distance -= amount * DollySpeed;
    // Passing the centre pushes it ahead instead of turning the view around;
    // with a shift the distance may go negative (the centre is behind the eye).
    if (!UseShift && Distance < 0) {
        Center += Forward * -Distance;
        Distance = 0;
    }
}

void cFreeViewer::Track(const cVec2& delta) { Pan(delta, Right, Up); }

void cFreeViewer::Tumble(const cVec2& delta) {
    Orient = TurnLocal(Orient, cMat3::RotationX(delta.y * TumbleSpeed));
    Orient = TurnWorld(cMat3::RotationY(-delta.x * TumbleSpeed), Orient);
    Update();
}

void cFreeViewer::Dolly(const cVec2& delta) {
    Approach(delta.x - delta.y);
    Update();
}

void cFreeViewer::Roll(const cVec2& delta) {
    Orient = TurnLocal(Orient, cMat3::RotationZ((delta.x + delta.y) * RollSpeed));
    Update();
}

void cFreeViewer::ScreenTumble(const cVec2& delta) {
    // Both axes as they were before the first turn.
    cVec3 right = Right, up = Up;
    Orient = TurnWorld(cMat3::Rotation(right, delta.y * TumbleSpeed), Orient);
    Orient = TurnWorld(cMat3::Rotation(up, -delta.x * TumbleSpeed), Orient);
    Update();
}

void cFreeViewer::ScreenRoll(const cVec2& delta) {
    Orient = TurnWorld(cMat3::Rotation(Forward, (delta.x + delta.y) * RollSpeed), Orient);
    Update();
}

void cFreeViewer::Aim(float amount) {
    if (OrthoMode || UseShift || std::isnan(amount)) return;
    Aimed = true;
    float distance = std::clamp(Distance + amount * WheelSpeed, 0.0f, cMath::FloatMaxValue);
    Center += Forward * (distance - Distance);
    Distance = distance;
    Update();
}

void cFreeViewer::HandleGesture(cGestureType::Enum type, const cVec2& delta, float angle, float scale) {
    int kind = int(type);
    if (kind == 1) {
        Tumble(delta);
        return;
    }
    if (kind < 2 || kind > 4) return;
    Track(delta * 1.5f);
    if (kind == 2 || kind == 4) {
        // A pinch to half or double size is a step of 75 or 150 mouse units.
        Approach((scale - 1) * 150);
        Update();
    }
    if (kind == 2 || kind == 3) {
        Orient = TurnLocal(Orient, cMat3::RotationZ(angle * -3 * RollSpeed));
        Update();
    }
}

}  // namespace orvex
