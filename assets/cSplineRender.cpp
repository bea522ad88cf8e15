// The edited spline's frame: tools, handle constraints, labels and the curve
// drawn as a row of squares.
#include "assets/cSpline.h"

#include <cmath>

#include "foundation/cColor.h"
#include "foundation/cMath.h"
#include "render/cRender.h"
#include "widgets/cWidgets.h"

namespace orvex {

// A point mapped through m, divided by w unless it is exactly 1.
static cVec3 MapPoint(const cVec3& p, const cMat4& m) {
    cVec3 mapped = p;
    cVec3::TransformCoordinate(&mapped, 1, m);
    return mapped;
}

// A frame draws the curve at one square per unit of length, but never more
// than MaxDrawnPoints: past that the step grows so the whole curve still shows.
static float DrawStep(float length) {
    const float shortest = (1 + cMath::Epsilon) / (cSpline::MaxDrawnPoints - 1);
    float step = 1 / length;
    return step >= shortest ? step : shortest;  // also for a length that is not a number
}

/* ==== cSpline_Node ==== */

// Turns the handle at other to the opposite ray of the one from EP to
// dragged, keeping its distance from EP. A handle on its end point has no
// direction and changes nothing.
static void KeepOpposite(const cVec3& ep, const cVec3& dragged, cVec3* other) {
    cVec3 d = dragged - ep;
    float length = d.Length();
    if (length > 0) d = d / length;
    if (std::fabs(d.LengthSq() - 1) <= cMath::Epsilon) *other = ep - d * ep.Distance(*other);
}

// Whether the node's tool under id holds the mouse.
static bool IsDragged(int id, const cVec3* position) {
    return cSpline_Node::GetTool(id, position) && cWidgets::IsCaptured(id);
}

void cSpline_Node::Render(int index) {
    // The node's parent is the node list, whose parent is the spline.
    const cSpline* spline = dynamic_cast<const cSpline*>(GetParent(2));
    const cMat4 m = spline ? spline->GetMatrix() : cMat4::Identity;
    const cVec3 ep = MapPoint(EP, m);
    cRender::DrawLine(ep, MapPoint(CV0, m), cColor::Blue);
    cRender::DrawLine(ep, MapPoint(CV1, m), cColor::Blue);

    if (IsDragged(ToolCV1, &CV1)) {
        KeepOpposite(EP, CV1, &CV0);
    } else if (IsDragged(ToolCV0, &CV0)) {
        KeepOpposite(EP, CV0, &CV1);
    } else if (IsDragged(ToolEP, &EditEP)) {
        cVec3 delta = EditEP - EP;
        CV0 += delta;
        CV1 += delta;
        EP = EditEP;
    }

    if (index < 0) return;
    static const int s_Font = cRender::GetFontID("Calibri 11");
    char label[16];
    snprintf(label, sizeof label, "EP%d", index + 1);
    cRender::DrawString(s_Font, label, ep, cColor::Green);
}

/* ==== cSpline ==== */

void cSpline::OnRender() {
    // Leaving the transform's edit mode leaves the spline's.
    if (!Transform.MoveTool.Get() && !Transform.RotateTool.Get() && !Transform.ScaleTool.Get()) {
        FreeTools();
        return;
    }
    for (int i = 0; i < Nodes.Count(); i++)
        if (Nodes[i]) Nodes[i]->CreateTools();
    UpdateParent();

    static const int s_Font = cRender::GetFontID("Tahoma B8");
    cRender::DrawString(s_Font, "Spline Root", Transform.Translate, cColor::Yellow);
    // A node's place is its label; searching the list for it at each node
    // would make a frame cost the square of the node count.
    for (int i = 0; i < Nodes.Count(); i++)
        if (cSpline_Node* node = Nodes[i]) node->Render(node->GetParent() == &Nodes ? i : node->IndexOfThis());

    // Every frame, so that handle edits show at once.
    FillCache();
    const float length = GetTotalLength();
    if (!(std::fabs(length) > cMath::Epsilon)) return;

    // Kept across frames: a steady frame allocates nothing.
    static cList<cVec3> s_Points;
    s_Points.Clear();
    const float step = DrawStep(length);
    const cMat4 m = GetMatrix();
    for (float t = 0; t < 1 + cMath::Epsilon && s_Points.Count() < MaxDrawnPoints; t += step)
        s_Points.Add(MapPoint(GetValueByTime(t), m));
    cRender::DrawBillboardQuadsSolid(s_Points.Ptr(), s_Points.Count(), 0.5f, cColor::Red);
}

}  // namespace orvex
