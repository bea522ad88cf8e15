/*
 * Implements the move tool, bound to a position and, for local space, to angles. CalcFrame builds
 * the world origin and three axis segments of a fixed on-screen length from the parent transform;
 * hit testing, repeats and drawing all read that frame, so it runs first in each. CalcMode picks
 * an axis or plane drag from the mouse ray and saves the start frame. Drag projects the ray onto
 * that start axis or plane, carries the offset back into parent space and writes the snapped
 * coordinates.
 */
#include "explorer/cMoveTool.h"

#include <cmath>

#include "explorer/cManipulators.h"
#include "foundation/cQuat.h"
#include "foundation/cMat3.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

/* ==== cMoveTool: binding ==== */

cMoveTool::cMoveTool() { Init(); }

cMoveTool::cMoveTool(cVec3* position) {
    Init();
    Bind(position);
}

cMoveTool::cMoveTool(cAngles* angles, cVec3* position, cSpace::Enum space) {
    Init();
    Bind(angles, position, space);
}

cMoveTool::~cMoveTool() { cRepeatManipulator_Forget(this, &cRepeatManipulator::MoveTool); }

void cMoveTool::Init() {
    Mode = Mode::None;
    Space = RequestedSpace = cSpace::World;
    Size = 78;
    CentreFactor = 0.12f;
    AxisDotMax = 0.98f;
    Angles = nullptr;
    Position = nullptr;
    Origin = StartOrigin = DragPoint = cVec3::Zero;
    for (int i = 0; i < 3; i++) {
        Axes[i] = StartAxes[i] = cSeg();
        // The axes start with both ends at the origin until the first CalcFrame.
        Axes[i].SetFromEnds(cVec3::Zero, cVec3::Zero, 0.001f);
        StartAxes[i] = Axes[i];
        AxisVisible[i] = true;
    }
    CentreRadius = 0;
    DragPlane = cPlane(cVec3::AxisZ, 0);
    ButtonKey = -1;
    Parent = ParentInverse = cMat4::Identity;
    Universal = false;
    HotMode = Mode::None;
}

void cMoveTool::Bind(cVec3* position) {
    Angles = nullptr;
    Position = position;
    // Binding a bare position resets the space to World; the angles overload then applies the
    // requested space when angles are given.
    Space = RequestedSpace = cSpace::World;
}

void cMoveTool::Bind(cAngles* angles, cVec3* position, cSpace::Enum space) {
    Bind(position);
    Angles = angles;
    if (angles) cSpaceTool::SetSpace(space);
}

// A bare position has no orientation to follow.
void cMoveTool::SetSpace(cSpace::Enum space) {
    if (Angles) cSpaceTool::SetSpace(space);
}

/* ==== cMoveTool: frame and hit test ==== */

bool cMoveTool::CalcFrame() {
    if (!Position) return false;
    // The bound position is in parent space, while Origin and the axes are in world space.
    Origin = cManipulator_Transform(*Position, Parent);
    float h;
    if (!cManipulator_ScreenLength(Origin, Size, &h)) return false;

    // The parent's axes made orthonormal; a singular parent leaves zeros.
    cMat3 normal = Parent.ToNormalMatrix();
    cVec3 x = cManipulator_Normalized(normal.ToRight());
    cVec3 z = cManipulator_Normalized(x.Cross(normal.ToUp()));
    // x keeps the parent's right direction exactly; up only chooses the side of z, so a sheared or
    // scaled parent still yields three orthonormal directions.
    cVec3 y = cManipulator_Normalized(z.Cross(x));

    cMat3 local = cMat3::Identity;
    if (Space == cSpace::Local && Angles) local = Angles->ToQuat().ToMat3();
    for (int i = 0; i < 3; i++) {
        // Row i of local gives axis i's components in that basis. In world space local is the
        // identity, so axis i is simply the parent's i-th direction.
        cVec3 e(local(i, 0), local(i, 1), local(i, 2));
        cVec3 direction = x * e.x + y * e.y + z * e.z;
        Axes[i].SetFromEnds(Origin, Origin + direction * h, 0.001f);
        // A zero axis aborts the frame, so nothing is drawn or hit.
        if (Axes[i].IsZero()) return false;
    }
    CentreRadius = CentreFactor * h;
    // Visibility is refreshed only when no drag runs, so an axis that turns toward the eye
    // mid-drag keeps its state.
    if (Mode == Mode::None) {
        cVec3 view = cManipulator_ViewVector(Origin);
        // An AxisDotMax of 0.98 hides any axis within about 11.5 degrees of the view line, since
        // cos 11.5° is about 0.98.
        for (int i = 0; i < 3; i++) AxisVisible[i] = cManipulator_IsAxisVisible(Axes[i].Dir, view, AxisDotMax);
    }
    return true;
}

void cMoveTool::SetDefaultDragPlane() {
    cVec3 normal = cManipulator_Viewer()->Forward;
    // The normal is the highest-numbered hidden axis, which points near the eye. When every axis
    // is visible, the viewer's forward vector is used.
    for (int i = 2; i >= 0; i--) {
        if (!AxisVisible[i]) {
            normal = Axes[i].Dir;
            break;
        }
    }
    // With d = -n·Origin, the plane n·p + d = 0 passes through Origin.
    DragPlane = cPlane(normal, -normal.Dot(Origin));
}

void cMoveTool::SaveStart() {
    for (int i = 0; i < 3; i++) StartAxes[i] = Axes[i];
    StartOrigin = Origin;
}

cMoveTool::Mode::Enum cMoveTool::CalcMode(bool begin) {
    cSeg ray;
    if (!CalcFrame() || !cManipulator_PickRay(&ray)) return Mode::None;

    float d[3];
    cVec3 onAxis[3];
    for (int i = 0; i < 3; i++) {
        d[i] = cMath::FloatMaxValue;
        onAxis[i] = Origin;
        if (!AxisVisible[i]) continue;
        // Hidden axes keep the float maximum, so they never win the nearest-axis test.
        d[i] = cSeg::Distance(cSeg::Segment | cSeg::ClampStart2, Axes[i], ray);
        onAxis[i] = cManipulator_ClosestOnLine(Origin, Axes[i].Dir, ray);
    }

    SetDefaultDragPlane();
    cVec3 onPlane = Origin;
    float dC = cMath::FloatMaxValue;
    // dC is the ray's distance to the origin, measured only when the ray meets the drag plane.
    if (cManipulator_IntersectPlane(ray, DragPlane.Normal, Origin, &onPlane))
        dC = cSeg::Distance(cSeg::ClampStart, ray, Origin);

    int k;
    // k picks the nearest axis, and on a tie the higher index wins: d = {1, 1, 3} gives k = 1.
    if (d[0] < d[1])
        k = d[2] <= d[0] ? 2 : 0;
    else
        k = d[1] < d[2] ? 1 : 2;

    const float r = CentreRadius;
    Mode::Enum mode = Mode::None;
    // The centre takes priority over the axes. A universal tool takes the plane drag only in the
    // ring between r and 2r, which matches its circle drawn at 2r.
    if (!Universal && dC < r) {
        DragPoint = onPlane;
        mode = Mode::Plane;
    } else if (Universal && r < dC && dC < 2 * r) {
        DragPoint = onPlane;
        mode = Mode::Plane;
    } else if (d[k] < r) {
        DragPoint = onAxis[k];
        mode = Mode::Enum(k + 1);
        // Control is read only on a click (begin), never while merely hovering.
        if (begin && cInput::IsDown(ControlKey)) {
            // Control: the world plane across the arrow's axis.
            cVec3 normal = cVec3::Zero;
            // The normal is world axis k, which differs from the arrow's direction in local space
            // or under a rotated parent.
            normal[k] = 1;
            cVec3 hit;
            if (cManipulator_IntersectPlane(ray, normal, Origin, &hit)) {
                DragPlane = cPlane(normal, -normal.Dot(Origin));
                DragPoint = hit;
                mode = Mode::Plane;
            }
        }
    }
    if (mode != Mode::None) SaveStart();
    return mode;
}

cMoveTool::Mode::Enum cMoveTool::ContinueMode(Mode::Enum mode) {
    cSeg ray;
    if (!CalcFrame() || !cManipulator_PickRay(&ray)) return Mode::None;
    // Modes 1 to 3 are X to Z, so the axis index is mode - 1.
    if (mode >= Mode::X && mode <= Mode::Z) {
        DragPoint = cManipulator_ClosestOnLine(Origin, Axes[mode - 1].Dir, ray);
    } else if (mode == Mode::Plane) {
        SetDefaultDragPlane();
        // A ray parallel to the plane refuses the repeat.
        if (!cManipulator_IntersectPlane(ray, DragPlane.Normal, Origin, &DragPoint)) return Mode::None;
    } else {
        return Mode::None;
    }
    SaveStart();
    return mode;
}

/* ==== cMoveTool: drag ==== */

int cMoveTool::RememberedMode() const {
    return cRepeatManipulator_ModeOf(this, &cRepeatManipulator::MoveTool, &cRepeatManipulator::MoveMode);
}

void cMoveTool::Remember() {
    cRepeatManipulator_Remember(this, &cRepeatManipulator::MoveTool, &cRepeatManipulator::MoveMode);
}

// A plane drag leaves the component along the plane's world normal alone.
static bool IsWorldAxis(const cVec3& normal, int i) {
    for (int j = 0; j < 3; j++)
        if (std::fabs(normal[j] - (j == i ? 1.0f : 0.0f)) > 0.001f) return false;
    return true;
}

bool cMoveTool::FollowsDrag(int i) const {
    if (Mode >= Mode::X && Mode <= Mode::Z) return Mode == i + 1;
    // The component along a world-axis plane normal is neither snapped nor shown nor labelled,
    // though it is still written.
    if (Mode == Mode::Plane) return !IsWorldAxis(DragPlane.Normal, i);
    return true;
}

void cMoveTool::Drag() {
    cSeg ray;
    if (!Position || !cManipulator_PickRay(&ray)) return;
    cVec3 p = DragPoint;
    if (Mode == Mode::Plane) {
        // A ray parallel to the plane keeps the start point.
        cManipulator_IntersectPlane(ray, DragPlane.Normal, DragPoint, &p);
    } else if (Mode >= Mode::X && Mode <= Mode::Z) {
        // Axis drags project onto the start axis, so the line does not shift as the object moves.
        const cSeg& axis = StartAxes[Mode - 1];
        p = cManipulator_ClosestOnLine(axis.Start, axis.Dir, ray);
    }
    // The world offset from the start drag point is added to the start origin and then mapped into
    // parent space. For example, DragPoint (1,0,0), p (3,0,0) and StartOrigin (5,0,0) under an
    // identity parent give (7,0,0).
    cVec3 moved = cManipulator_Transform(StartOrigin + (p - DragPoint), ParentInverse);
    for (int i = 0; i < 3; i++) {
        // Snapping rounds the absolute coordinate, not the offset: with a step of 0.5, 7.2 becomes
        // 7.0.
        float v = FollowsDrag(i) ? cManipulator_Snap(moved[i]) : moved[i];
        // A non-finite value leaves the old coordinate in place.
        if (std::isfinite(v)) (*Position)[i] = v;
    }
}

/* ==== cMoveTool: drawing ==== */

void cMoveTool::RenderStartFrame(const bool* shown) {
    float length = StartAxes[0].Length;
    for (int i = 0; i < 3; i++) {
        if (!shown[i]) continue;
        // The shaft stops 30% short of the axis end, where the 0.3-length cone begins.
        cVec3 shaftEnd = StartAxes[i].End - StartAxes[i].Dir * (0.3f * length);
        cRender::DrawLine(StartOrigin, shaftEnd, cColor::Gray);
        cRender::DrawBillboardQuadsSolid(&shaftEnd, 1, 0.1f * length, cColor::Gray);
    }
    cRender::DrawBillboardQuadsSolid(&StartOrigin, 1, 0.1f * length, cColor::Gray);
}

void cMoveTool::RenderLabels(const bool* shown, float length) {
    // Labels are lifted along the viewer's up vector by 20% of the axis length.
    const cVec3 up = cManipulator_Viewer()->Up * (0.2f * length);
    for (int i = 0; i < 3; i++) {
        if (!shown[i]) continue;
        char text[32];
        // Labels show the bound value in parent space, not the world position.
        cManipulator_FormatValue((*Position)[i], text, sizeof(text));
        cRender::DrawString(cManipulator_LabelFont(), text, Axes[i].End + up, 5, cColor::Yellow);
    }
}

void cMoveTool::OnRender() {
    if (!CalcFrame()) return;
    bool shown[3];
    // During an axis drag only that axis is shown.
    for (int i = 0; i < 3; i++) shown[i] = AxisVisible[i] && FollowsDrag(i);
    const float length = Axes[0].Length;
    if (Mode != Mode::None) RenderStartFrame(shown);

    for (int i = 0; i < 3; i++) {
        if (!shown[i]) continue;
        cColor color = cManipulator_AxisColor(i, Mode == i + 1 || HotMode == i + 1);
        cRender::DrawLine(Origin, Axes[i].End - Axes[i].Dir * (0.3f * length), color);
        // Cones are left out during a plane drag.
        if (Mode != Mode::Plane)
            cRender::DrawConeSolid(Axes[i].End, Axes[i].Dir, 0.06f * length, 0.3f * length, color, 12);
    }
    bool centreLit = Mode == Mode::Plane || HotMode == Mode::Plane;
    cRender::DrawCircle(Origin, Universal ? 2 * CentreRadius : CentreRadius,
                        centreLit ? cColor::Yellow : cColor::White, nullptr);
    // Value labels appear only while a drag runs.
    if (Mode != Mode::None) RenderLabels(shown, length);
}

}  // namespace orvex
