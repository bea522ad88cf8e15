/*
 * Turns a bound orientation by dragging axis rings, an outer screen ring or a trackball sphere
 * centred on a bound position. Each hit test, continue and drag first rebuilds the frame (origin,
 * unit axes, radii, view direction) with CalcFrame, so the handles follow the object and the
 * viewer. CalcMode or ContinueMode chooses the mode and the unit StartVector, and OnDragStart
 * saves the start orientation. Each Drag then applies the whole turn from StartVector to the
 * current vector to StartAngles, so turns are not summed frame by frame.
 */
#include "explorer/cRotateTool.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "explorer/cManipulators.h"
#include "foundation/cMat3.h"
#include "foundation/cQuat.h"
#include "foundation/cSphere.h"
#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

/* ==== cRotateTool: binding ==== */

cRotateTool::cRotateTool() { Init(); }

cRotateTool::cRotateTool(cAngles* angles, cVec3* position, cSpace::Enum space) {
    Init();
    Bind(angles, position, space);
}

cRotateTool::~cRotateTool() { cRepeatManipulator_Forget(this, &cRepeatManipulator::RotateTool); }

// With these defaults the outer ring spans 120 pixels and the axis rings 0.86 of it; 0.08 is both
// the outer ring's band as a fraction of the radius and the axis rings' cosine limit.
void cRotateTool::Init() {
    Size = 120;
    RingFactor = 0.86f;
    ToleranceFactor = 0.08f;
    Angles = nullptr;
    Position = nullptr;
    Space = RequestedSpace = cSpace::World;
    Mode = Mode::None;
    Origin = ViewDirection = StartVector = CurrentVector = RotationAxis = cVec3::Zero;
    for (cVec3& axis : Axes) axis = cVec3::Zero;
    Radius = RingRadius = Tolerance = 0;
    StartAngles = cAngles::Zero;
    Parent = ParentInverse = cMat4::Identity;
    Universal = false;
    ButtonKey = -1;
    HotMode = Mode::None;
}

// Takes both pointers or neither, so the one null test in CalcFrame covers both.
void cRotateTool::Bind(cAngles* angles, cVec3* position, cSpace::Enum space) {
    bool both = angles && position;
    Angles = both ? angles : nullptr;
    Position = both ? position : nullptr;
    Space = RequestedSpace = space;
}

/* ==== cRotateTool: frame and hit test ==== */

bool cRotateTool::CalcFrame() {
    if (!Angles || !Position) return false;
    Origin = cManipulator_Transform(*Position, Parent);
    // In local space the axes are the rows of the orientation matrix carried through the parent's
    // rotation part; in world space they are the parent's rows alone.
    cMat3 rows = Space == cSpace::Local ? Angles->ToMat3() * Parent.GetMat3() : Parent.GetMat3();
    for (int i = 0; i < 3; i++) Axes[i] = cManipulator_Normalized(cVec3(rows(i, 0), rows(i, 1), rows(i, 2)));
    float h;
    // h is the world length spanning Size pixels at Origin; for h = 10 the rings get radius 8.6
    // and the outer-ring band is 0.8 wide on each side.
    if (!cManipulator_ScreenLength(Origin, Size, &h)) return false;
    ViewDirection = cManipulator_Viewer()->Forward;
    Radius = h;
    RingRadius = RingFactor * h;
    Tolerance = ToleranceFactor * h;
    return true;
}

bool cRotateTool::ScreenPoint(const cSeg& ray, cVec3* point) const {
    return cManipulator_IntersectPlane(ray, ViewDirection, Origin, point);
}

bool cRotateTool::SpherePoint(const cSeg& ray, cVec3* point) const {
    float t1, t2;
    if (!cSphere(Origin, RingRadius).RayIntersection(ray.Start, ray.Dir, t1, t2)) return false;
    *point = ray.Start + ray.Dir * std::fmin(t1, t2);
    return true;
}

bool cRotateTool::GrabVector(const cSeg& ray, int mode, cVec3* vector) const {
    cVec3 point;
    if (mode == Mode::Screen) {
        if (!ScreenPoint(ray, &point)) return false;
        *vector = cManipulator_Normalized(point - Origin);
        return true;
    }
    // Off the sphere, the ray's point nearest the centre is used instead, so a ring drag keeps
    // turning after the pointer leaves the sphere.
    if (!SpherePoint(ray, &point)) point = ray.ProjectPoint(cSeg::ClampStart, Origin).Point;
    cVec3 v = cManipulator_Normalized(point - Origin);
    if (mode >= Mode::X && mode <= Mode::Z) {
        const cVec3& axis = Axes[mode - Mode::X];
        // Removing the component along the ring's axis puts the vector in that ring's plane, so
        // only the angle about that axis counts.
        v = cManipulator_Normalized(v - axis * v.Dot(axis));
    }
    *vector = v;
    return true;
}

cRotateTool::Mode::Enum cRotateTool::CalcMode() {
    cSeg ray;
    if (!CalcFrame() || !cManipulator_PickRay(&ray)) return Mode::None;
    // The outer ring first: near it a click always turns about the view.
    cVec3 q;
    // An outer-ring hit is a point in the view-facing plane whose distance from Origin is within
    // Tolerance of Radius: for h = 10, distances 9.2 to 10.8.
    if (ScreenPoint(ray, &q) && std::fabs(q.Distance(Origin) - Radius) <= Tolerance) {
        StartVector = cManipulator_Normalized(q - Origin);
        RotationAxis = ViewDirection;
        return Mode::Screen;
    }
    cVec3 s;
    if (!SpherePoint(ray, &s)) return Mode::None;
    StartVector = cManipulator_Normalized(s - Origin);

    // The ring whose plane is nearest; ties go to the later axis.
    float c[3];
    for (int i = 0; i < 3; i++) c[i] = std::fabs(StartVector.Dot(Axes[i]));
    // k is the axis with the smallest |cos| against the grabbed vector, the ring whose plane lies
    // closest to the point; c = {0.3, 0.3, 0.6} gives k = 1.
    int k;
    if (c[0] < c[1])
        k = c[2] <= c[0] ? 2 : 0;
    else
        k = c[1] < c[2] ? 1 : 2;
    // Unless that smallest cosine is below 0.08, no ring is hit and the grab is a trackball drag,
    // which Universal turns off.
    if (c[k] >= ToleranceFactor) return Universal ? Mode::None : Mode::Free;
    StartVector = cManipulator_Normalized(StartVector - Axes[k] * StartVector.Dot(Axes[k]));
    RotationAxis = Axes[k];
    return Mode::Enum(k + Mode::X);
}

// Resumes a remembered mode with a fresh StartVector from the current pointer; unlike CalcMode it
// needs no hit, only a point on the view-facing plane.
cRotateTool::Mode::Enum cRotateTool::ContinueMode(Mode::Enum mode) {
    if (mode == Mode::None) return Mode::None;
    cSeg ray;
    cVec3 q;
    if (!CalcFrame() || !cManipulator_PickRay(&ray) || !ScreenPoint(ray, &q)) return Mode::None;
    if (mode == Mode::Free && Universal) return Mode::None;
    if (mode < Mode::Free || mode > Mode::Screen) return Mode::None;
    GrabVector(ray, mode, &StartVector);
    if (mode == Mode::Screen) RotationAxis = ViewDirection;
    if (mode >= Mode::X && mode <= Mode::Z) RotationAxis = Axes[mode - Mode::X];
    return mode;
}

/* ==== cRotateTool: drag ==== */

int cRotateTool::RememberedMode() const {
    return cRepeatManipulator_ModeOf(this, &cRepeatManipulator::RotateTool, &cRepeatManipulator::RotateMode);
}

void cRotateTool::Remember() {
    cRepeatManipulator_Remember(this, &cRepeatManipulator::RotateTool, &cRepeatManipulator::RotateMode);
}

void cRotateTool::OnDragStart() {
    StartAngles = *Angles;
    CurrentVector = StartVector;
}

static bool IsUnit(const cVec3& v) { return std::fabs(v.LengthSq() - 1) <= 0.001f; }

void cRotateTool::Drag() {
    cSeg ray;
    if (!CalcFrame() || !cManipulator_PickRay(&ray)) return;
    // A failed grab, or a result that is not unit length, falls back to StartVector.
    if (!GrabVector(ray, Mode, &CurrentVector) || !IsUnit(CurrentVector)) CurrentVector = StartVector;

    float cosine = StartVector.Dot(CurrentVector) / (StartVector.Length() * CurrentVector.Length());
    // Cosines that round past ±1 are clamped to the angles π and 0, where acos would return NaN.
    float angle = cosine <= -1 ? cMath::Pi : cosine >= 1 ? 0 : std::acos(cosine);
    cVec3 turn = cManipulator_Normalized(StartVector.Cross(CurrentVector));
    // Ring and screen drags use their fixed axis, flipped to the cross product's side so that the
    // unsigned acos angle turns the right way; a trackball drag turns about the cross product
    // itself.
    if (Mode != Mode::Free) turn = turn.Dot(RotationAxis) > 0 ? RotationAxis : -RotationAxis;
    // Parallel vectors give no axis (and a zero start vector no angle).
    if (!IsUnit(turn) || !std::isfinite(angle)) return;

    // The world-space axis is carried into the parent's space by ParentInverse, since the edited
    // angles are relative to the parent.
    cVec3 axis = cManipulator_Normalized(cManipulator_TransformDirection(turn, ParentInverse));
    if (!IsUnit(axis)) return;
    // 57.295776 converts the radians from acos to degrees.
    cQuat r = cMat3::Rotation(axis, angle * 57.295776f).ToQuat();
    // The turn applies after the start orientation (on the left in Hamilton terms).
    cAngles result = (StartAngles.ToQuat() * r).ToAngles();
    // The result is normalized to ±180 before snapping, and is written back only if all three
    // components are finite.
    result.Normalize180();
    result = cAngles(cManipulator_SnapAngle(result.Pitch), cManipulator_SnapAngle(result.Yaw),
                     cManipulator_SnapAngle(result.Roll));
    if (std::isfinite(result.Pitch) && std::isfinite(result.Yaw) && std::isfinite(result.Roll)) *Angles = result;
}

/* ==== cRotateTool: drawing ==== */

void cRotateTool::RenderDrag() {
    char values[3][32];
    cManipulator_FormatValue(Angles->Pitch, values[0], 32);
    cManipulator_FormatValue(Angles->Yaw, values[1], 32);
    cManipulator_FormatValue(Angles->Roll, values[2], 32);
    // The label shows pitch, yaw and roll: a ring drag brackets only its own value, as in "p [y]
    // r" for Y, while free and screen drags bracket all three, as in "[p y r]".
    int bracketed = Mode >= Mode::X && Mode <= Mode::Z ? Mode - Mode::X : -1;
    char text[128];
    int n = 0;
    if (bracketed < 0) text[n++] = '[';
    for (int i = 0; i < 3; i++) {
        n += snprintf(text + n, sizeof(text) - size_t(n), i == bracketed ? "%s[%s]" : "%s%s", i ? " " : "",
                      values[i]);
    }
    if (bracketed < 0) text[n++] = ']';
    text[n] = 0;
    cViewer* viewer = cManipulator_Viewer();
    cRender::DrawString(cManipulator_LabelFont(), text, Origin + viewer->Up * (1.2f * Radius), 5, cColor::Yellow);

    if (Mode == Mode::Free) return;
    // Screen drags sweep the outer radius and ring drags the ring radius; squares mark the centre
    // and both grabbed points.
    float r = Mode == Mode::Screen ? Radius : RingRadius;
    const cVec3 squares[3] = {Origin, Origin + StartVector * r, Origin + CurrentVector * r};
    for (const cVec3& square : squares) cRender::DrawBillboardQuadsSolid(&square, 1, 0.08f * Radius, cColor::Gray);
    // The blend state ID is cached and requested again whenever cRender::GetInitCount changes.
    static int s_Blend = -1, s_BlendInit = -1;
    if (s_BlendInit != cRender::GetInitCount()) {
        s_BlendInit = cRender::GetInitCount();
        s_Blend = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    }
    cRender::SetBlendState(s_Blend);
    cRender::DrawSector(Origin, r, StartVector, CurrentVector, cColor::Gray, cColor(cColor::Gray.r, cColor::Gray.g,
                                                                                     cColor::Gray.b, 0.5f), 5);
}

void cRotateTool::OnRender() {
    if (!CalcFrame()) return;
    cColor ring[3];
    for (int i = 0; i < 3; i++) ring[i] = cManipulator_AxisColor(i, Mode == i + Mode::X || HotMode == i + Mode::X);
    bool outerLit = Mode == Mode::Screen || HotMode == Mode::Screen;
    cRender::SetDepthState(-1);
    if (Mode != Mode::None) RenderDrag();
    cRender::DrawCircle(Origin, RingRadius, cColor::Black, nullptr);
    cRender::DrawCircle(Origin, Radius, outerLit ? cColor::Yellow : cColor::White, nullptr);
    for (int i = 0; i < 3; i++) cRender::DrawFacingCircle(Origin, RingRadius, Axes[i], ring[i], 48);
}

}  // namespace orvex
