/*
 * Scales a bound vector by dragging cubes at the ends of the object's axes or at its centre.
 * CalcMode builds the frame from the bound rotation, the signs of the scale, the parent and the
 * pick ray. It then picks the nearest cube within CentreRadius and records the grabbed point and
 * the start scale; ContinueMode does the same for a remembered mode. Drag turns the pointer's
 * distance from that point into factors on the start scale, and OnRender draws the cubes at the
 * ends those factors give.
 */
#include "explorer/cScaleTool.h"

#include <cmath>

#include "explorer/cManipulators.h"
#include "foundation/cMat3.h"
#include "foundation/cQuat.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "render/cViewer.h"

namespace orvex {

/* ==== cScaleTool: binding ==== */

void cScaleTool::tFrame::EnsureNonZeroAbsScale() {
    for (int i = 0; i < 3; i++)
        if (StartScale[i] == 0) StartScale[i] = 1;
}

cScaleTool::cScaleTool() { Init(); }

cScaleTool::cScaleTool(cVec3* scale, cAngles* rotation, cVec3* position) {
    Init();
    Bind(scale, rotation, position);
}

cScaleTool::~cScaleTool() { cRepeatManipulator_Forget(this, &cRepeatManipulator::ScaleTool); }

void cScaleTool::Init() {
    Size = 90;
    CentreFactor = 0.12f;
    AxisDotMax = 0.98f;
    Scale = nullptr;
    Rotation = nullptr;
    Position = nullptr;
    Mode = Mode::None;
    ButtonKey = -1;
    Planar = false;
    Frame = tFrame();
    for (int i = 0; i < 4; i++) {
        Frame.Directions[i] = Frame.Ends[i] = cVec3::Zero;
        Frame.Visible[i] = true;
    }
    Frame.Length = Frame.CentreRadius = 0;
    Frame.Ray.SetFromEnds(cVec3::Zero, cVec3::Zero, 0.001f);
    Frame.StartScale = Frame.Factor = cVec3::One;
    Frame.StartPoint = cVec3::Zero;
    Parent = cMat4::Identity;
    Universal = false;
    HotMode = Mode::None;
}

void cScaleTool::Bind(cVec3* scale, cAngles* rotation, cVec3* position) {
    bool all = scale && rotation && position;
    Scale = all ? scale : nullptr;
    Rotation = all ? rotation : nullptr;
    Position = all ? position : nullptr;
}

/* ==== cScaleTool: frame and hit test ==== */

bool cScaleTool::CalcFrame() {
    if (!Scale || !Rotation || !Position) return false;
    cVec3 origin = cManipulator_Transform(*Position, Parent);
    float h;
    if (!cManipulator_ScreenLength(origin, Size, &h)) return false;
    Frame.Ends[3] = origin;
    Frame.Length = h;
    cMat3 r = Rotation->ToMat3();
    for (int i = 0; i < 3; i++) {
        // A negative scale component flips the drawn direction of its axis.
        float sign = (*Scale)[i] < 0 ? -1.0f : 1.0f;
        cVec3 row(r(i, 0), r(i, 1), r(i, 2));
        Frame.Directions[i] = cManipulator_Normalized(cManipulator_TransformDirection(row * sign, Parent));
        Frame.Ends[i] = origin + Frame.Directions[i] * h;
    }
    cViewer* viewer = cManipulator_Viewer();
    // The centre handle's line runs along the viewer's right, so a uniform drag grows to the right
    // and shrinks to the left.
    Frame.Directions[3] = viewer->Right;
    Frame.CentreRadius = CentreFactor * h;
    Frame.Ray = viewer->GetPickRay(cInput::GetMousePosition());
    cVec3 view = cManipulator_ViewVector(origin);
    for (int i = 0; i < 3; i++) Frame.Visible[i] = cManipulator_IsAxisVisible(Frame.Directions[i], view, AxisDotMax);
    Frame.Visible[3] = true;
    return true;
}

void cScaleTool::StartHandleDrag(int handle) {
    Frame.StartPoint = cManipulator_ClosestOnLine(Frame.Ends[handle], Frame.Directions[handle], Frame.Ray);
    Frame.StartScale = *Scale;
    Frame.EnsureNonZeroAbsScale();
    Frame.Factor = cVec3::One;
}

cScaleTool::Mode::Enum cScaleTool::CalcMode() {
    if (!CalcFrame()) return Mode::None;
    float d[3];
    for (int i = 0; i < 3; i++)
        d[i] = Frame.Visible[i] ? cSeg::Distance(cSeg::ClampStart, Frame.Ray, Frame.Ends[i]) : cMath::FloatMaxValue;
    float dC = cSeg::Distance(cSeg::ClampStart, Frame.Ray, Frame.Ends[3]);
    int k;
    // k is the nearest visible axis; a tie goes to Y over X, to Z over Y, and to Z over X.
    if (d[1] <= d[0])
        k = d[1] < d[2] ? 1 : 2;
    else
        k = d[2] <= d[0] ? 2 : 0;
    // The centre wins ties.
    int handle = d[k] < dC ? k : 3;
    float distance = handle == 3 ? dC : d[k];
    // The negated test also rejects a NaN distance; with H = 10 and CentreFactor 0.12 the ray must
    // pass within 1.2 of a cube's centre.
    if (!(distance < Frame.CentreRadius)) return Mode::None;
    StartHandleDrag(handle);
    // Handles 0 to 3 map to X, Y, Z and Uniform.
    return Mode::Enum(handle + 1);
}

cScaleTool::Mode::Enum cScaleTool::ContinueMode(Mode::Enum mode) {
    if (mode < Mode::X || mode > Mode::Uniform || !CalcFrame()) return Mode::None;
    StartHandleDrag(mode - 1);
    return mode;
}

/* ==== cScaleTool: drag ==== */

int cScaleTool::RememberedMode() const {
    return cRepeatManipulator_ModeOf(this, &cRepeatManipulator::ScaleTool, &cRepeatManipulator::ScaleMode);
}

void cScaleTool::Remember() {
    cRepeatManipulator_Remember(this, &cRepeatManipulator::ScaleTool, &cRepeatManipulator::ScaleMode);
}

void cScaleTool::OnDragStart() {
    // Planar is fixed when the drag starts: Control must be down at that moment, and OnDragEnd
    // clears it.
    Planar = Mode >= Mode::X && Mode <= Mode::Z && cInput::IsDown(ControlKey);
}

void cScaleTool::Drag() {
    cSeg ray;
    // The frame is not rebuilt here: the handle line and the start point stay as grabbed, and only
    // the pick ray is new.
    if (!Scale || !cManipulator_PickRay(&ray)) return;
    const int h = Mode - 1;
    cVec3 p = cManipulator_ClosestOnLine(Frame.Ends[h], Frame.Directions[h], ray);
    cVec3 d = p - Frame.StartPoint;
    float along = d.Dot(Frame.Directions[h]);
    float sign = along > 0 ? 1.0f : along < 0 ? -1.0f : 0.0f;
    // The factor is 1 plus the pointer's distance from the grabbed point in units of H, signed by
    // its direction along the handle: with H = 10, 5 outward gives 1.5, 5 inward 0.5 and 15 inward
    // -0.5.
    float v = sign * d.Length() / Frame.Length + 1;

    cVec3 f = cVec3::One;
    bool follows[3];
    for (int j = 0; j < 3; j++) {
        if (Mode == Mode::Uniform)
            follows[j] = true;  // snapped even where hidden
        else
            follows[j] = Planar ? j != h : j == h;
        // A uniform drag snaps all three components but changes only the visible axes, so hidden
        // ones keep factor 1; a planar drag scales the two axes other than the grabbed one.
        bool takes = Mode == Mode::Uniform ? Frame.Visible[j] : follows[j];
        if (takes) f[j] = v;
    }
    Frame.Factor = f;
    for (int j = 0; j < 3; j++) {
        float s = Frame.StartScale[j] * f[j];
        if (follows[j]) s = cManipulator_Snap(s);
        // NaN passes a plain floor test: never write what is not a number.
        if (!std::isfinite(s)) continue;
        (*Scale)[j] = s < cMath::SpaceEpsilon ? cMath::SpaceEpsilon : s;
    }
}

/* ==== cScaleTool: drawing ==== */

bool cScaleTool::IsShown(int i) const {
    if (!Frame.Visible[i]) return false;
    if (Planar || Mode == Mode::None || Mode == Mode::Uniform) return true;
    return Mode == i + 1;
}

void cScaleTool::RenderStartFrame(const bool* shown) {
    const cVec3& origin = Frame.Ends[3];
    for (int i = 0; i < 3; i++) {
        if (!shown[i]) continue;
        cRender::DrawLine(origin, Frame.Ends[i], cColor::Gray);
        cRender::DrawBillboardQuadsSolid(&Frame.Ends[i], 1, 0.096f * Frame.Length, cColor::Gray);
    }
}

void cScaleTool::RenderLabels(const bool* shown, const cVec3* ends) {
    const cVec3 up = cManipulator_Viewer()->Up * (0.2f * Frame.Length);
    for (int i = 0; i < 3; i++) {
        // In a planar drag the grabbed axis keeps its value, so its label is left out.
        if (!shown[i] || (Planar && Mode == i + 1)) continue;
        char text[32];
        cManipulator_FormatValue((*Scale)[i], text, sizeof(text));
        cRender::DrawString(cManipulator_LabelFont(), text, ends[i] + up, 5, cColor::Yellow);
    }
}

void cScaleTool::OnRender() {
    if (!Scale || !Rotation || !Position || !cManipulator_Viewer()) return;
    // During a drag the frame from the grab is kept, so the start frame and the cubes share one
    // origin and one set of axes.
    if (Mode == Mode::None && !CalcFrame()) return;
    const bool dragging = Mode != Mode::None;
    bool shown[3];
    cVec3 ends[3];
    const cVec3& origin = Frame.Ends[3];
    for (int i = 0; i < 3; i++) {
        shown[i] = IsShown(i);
        // While dragging, each cube sits at H times its current factor along its axis.
        ends[i] = dragging ? origin + Frame.Directions[i] * (Frame.Length * Frame.Factor[i]) : Frame.Ends[i];
    }
    if (dragging) RenderStartFrame(shown);

    const float edge = 0.06f * Frame.Length + 0.06f * Frame.Length;
    const cQuat orient = Rotation->ToQuat();
    for (int i = 0; i < 3; i++) {
        if (!shown[i]) continue;
        if (!Universal) cRender::DrawLine(origin, ends[i], cColor::DimGray);
        cRender::DrawCubeSolid(ends[i], edge, cManipulator_AxisColor(i, Mode == i + 1 || HotMode == i + 1), orient);
    }
    bool centreLit = Mode == Mode::Uniform || HotMode == Mode::Uniform;
    cRender::DrawCubeSolid(origin, edge, centreLit ? cColor::Yellow : cColor::White, orient);
    if (dragging) RenderLabels(shown, ends);
}

}  // namespace orvex
