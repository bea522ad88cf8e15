/*
 * Runs the event handling that the manipulator tools share, plus free geometry helpers. A button
 * press picks a mode, by hit test for the left button or by repeat for the middle one, then takes
 * the capture and calls OnDragStart and Remember. Mouse moves call Drag while the capture is held,
 * and releasing the same button ends the drag. The helpers project through the current viewer's
 * matrices, reject non-finite results instead of writing them, and snap to g_ManipulatorsSnap.
 */
#include "explorer/cManipulatorBase.h"

#include <cmath>
#include <cstdio>

#include "explorer/cManipulators.h"
#include "foundation/cVec4.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== cManipulatorBase ==== */

bool cManipulatorBase::OnButtonDown(int key) {
    // While the capture is held, any further press is swallowed, so the running drag is never
    // restarted.
    if (cWidgets::IsCaptured(this)) return true;
    int mode = 0;
    if (key == LeftButton) {
        mode = HitMode(true);
    } else if (key == MiddleButton) {
        int remembered = RememberedMode();
        // Continue runs only when this tool is the remembered one; otherwise mode stays 0 and the
        // press goes unhandled.
        if (remembered >= 0) mode = Continue(remembered);
    }
    if (mode == 0) return false;
    Mode = mode;
    ButtonKey = key;
    cWidgets::SetCapture(this);
    // Mode is set before Remember, because Remember stores the tool's current Mode.
    OnDragStart();
    Remember();
    return true;
}

bool cManipulatorBase::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    // Other buttons released during the drag are consumed but do not end it.
    if (key == ButtonKey) {
        Mode = 0;
        OnDragEnd();
        cWidgets::ReleaseCapture();
        ButtonKey = -1;
    }
    return true;
}

bool cManipulatorBase::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    Drag();
    return true;
}

bool cManipulatorBase::IsHot(bool found) {
    HotMode = 0;
    // found means another widget already claimed the hover, so HotMode stays 0 and nothing is
    // highlighted.
    if (found) return false;
    if (cWidgets::IsCaptured(this)) return true;
    // Another widget holds the capture, so this tool shows no hover.
    if (cWidgets::IsCaptured()) return false;
    HotMode = HitMode(false);
    return HotMode != 0;
}

/* ==== shared steps ==== */

cViewer* cManipulator_Viewer() { return cRender::GetViewer(); }

bool cManipulator_PickRay(cSeg* ray) {
    cViewer* viewer = cManipulator_Viewer();
    if (!viewer) return false;
    *ray = viewer->GetPickRay(cInput::GetMousePosition());
    return true;
}

cVec3 cManipulator_Transform(const cVec3& p, const cMat4& m) {
    cVec3 out = p;
    cVec3::TransformCoordinate(&out, 1, m);
    return out;
}

cVec3 cManipulator_TransformDirection(const cVec3& v, const cMat4& m) { return v * m.GetMat3(); }

cVec3 cManipulator_Normalized(const cVec3& v) {
    float length = v.Length();
    if (!(length > 1e-6f) || !std::isfinite(length)) return cVec3::Zero;
    return v / length;
}

static bool IsFinite(const cVec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

bool cManipulator_ScreenLength(const cVec3& origin, float sizePixels, float* length) {
    cViewer* viewer = cManipulator_Viewer();
    if (!viewer) return false;
    cVec4 screen = cVec4(origin.x, origin.y, origin.z, 1) * viewer->ViewProjViewport;
    // Behind the eye (w <= 0) the projection folds over: no frame there.
    if (!IsFinite(screen) || !(screen.w > 0)) return false;
    // After dividing by w, the point is moved sizePixels to the right on screen at the same depth.
    // Mapping it back through the inverse and dividing by w gives a world point whose distance
    // from origin is the world length. For example, if 78 pixels span 0.5 units, h is 0.5.
    screen = cVec4(screen.x / screen.w + sizePixels, screen.y / screen.w, screen.z / screen.w, 1);
    if (!IsFinite(screen)) return false;
    cVec4 back = screen * viewer->ViewProjViewportInverse;
    if (back.w != 1) back = back * (1 / back.w);
    float h = cVec3(back.x, back.y, back.z).Distance(origin);
    if (!std::isfinite(h) || !(h > 0)) return false;
    *length = h;
    return true;
}

cVec3 cManipulator_ViewVector(const cVec3& origin) {
    cViewer* viewer = cManipulator_Viewer();
    if (!viewer) return cVec3::Zero;
    if (viewer->Ortho) return -viewer->Forward;
    return cManipulator_Normalized(viewer->Pos - origin);
}

static float SnapBy(float v, float snapped) { return std::isfinite(snapped) ? snapped : v; }

float cManipulator_Snap(float v) {
    float s = g_ManipulatorsSnap;
    // A step of 0 or less, or NaN, turns snapping off.
    if (!(s > 0)) return v;
    // Rounds half up to the nearest step: with s = 0.25 and v = 1.13, floor(4.52 + 0.5) = 5, which
    // gives 1.25.
    return SnapBy(v, std::floor(v / s + 0.5f) * s);
}

float cManipulator_SnapAngle(float v) {
    float s = g_ManipulatorsSnap;
    if (!(s > 0)) return v;
    // Same rounding, but the product with 1/s can differ from v / s in the last bit.
    return SnapBy(v, std::floor(v * (1 / s) + 0.5f) * s);
}

bool cManipulator_IntersectPlane(const cSeg& ray, const cVec3& normal, const cVec3& point, cVec3* hit) {
    float along = normal.Dot(ray.Dir);
    // A zero dot product means the ray runs parallel to the plane. A negative t is accepted, so
    // hits behind the ray start count.
    if (along == 0) return false;
    float t = normal.Dot(point - ray.Start) / along;
    cVec3 p = ray.Start + ray.Dir * t;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    *hit = p;
    return true;
}

cVec3 cManipulator_ClosestOnLine(const cVec3& start, const cVec3& dir, const cSeg& ray) {
    cSeg line;
    line.SetFromRay(start, dir, 0.001f);
    cVec3 onLine, onRay;
    cSeg::ClosestPoints(cSeg::Line | cSeg::ClampStart2, line, ray, onLine, onRay);
    return onLine;
}

int cManipulator_LabelFont() {
    static int s_Font = -1;
    static int s_FontInit = -1;
    // The font ID is looked up again whenever the renderer's init count changes, so a renderer
    // restart gets a fresh lookup.
    if (s_FontInit != cRender::GetInitCount()) {
        s_FontInit = cRender::GetInitCount();
        s_Font = cRender::GetFontID("Calibri 11");
    }
    return s_Font;
}

void cManipulator_FormatValue(float v, char* out, int size) {
    // snprintf truncates to size. The loop turns a comma decimal separator, which some locales
    // produce, into a dot.
    snprintf(out, size_t(size), "%.2f", double(v));
    for (char* c = out; *c; c++)
        if (*c == ',') *c = '.';
}

cColor cManipulator_AxisColor(int axis, bool lit) {
    if (lit) return cColor::Yellow;
    // Axis 0 is red, 1 green and 2 blue; any other index gives black.
    return cColor(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f, 1.0f);
}

}  // namespace orvex
