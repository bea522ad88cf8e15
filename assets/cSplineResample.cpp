// Rebuilding a spline's nodes (through points, uniform and adaptive
// resampling) and re-centring its transform.
#include "assets/cSpline.h"

#include "foundation/cMath.h"
#include "platform/cMessageBox.h"

namespace orvex {

// A node at ep whose handles lie on the tangent d, one on each side.
static void SetHandles(const cVec3& ep, const cVec3& d, cVec3* cv0, cVec3* epOut, cVec3* cv1) {
    *cv0 = ep - d;
    *epOut = ep;
    *cv1 = ep + d;
}

// The old nodes go (their destruction frees their tools); fresh nodes take
// the values, so their tools come with the next edited frame.
void cSpline::ReplaceNodes(const cList<NodePoints>& nodes) {
    Nodes.RemoveAt(0, Nodes.Count());
    for (int i = 0; i < nodes.Count(); i++) {
        cSpline_Node* node = new cSpline_Node;
        node->CV0 = nodes[i].CV0;
        node->EP = nodes[i].EP;
        node->CV1 = nodes[i].CV1;
        node->EditEP = node->EP;
        Nodes.Add(node);
    }
    FillCache();
}

void cSpline::SetFromPoints(const cVec3* points, int count) {
    if (!points || count < 0) count = 0;
    // A closed spline's neighbour rule needs two points: fewer build as open.
    const bool closed = Closed && count >= 2;
    cList<NodePoints> nodes;
    for (int i = 0; i < count; i++) {
        int next = i + 1 < count ? i + 1 : (closed ? 1 : count - 1);
        int previous = i > 0 ? i - 1 : (closed ? count - 2 : 0);
        NodePoints node;
        SetHandles(points[i], (points[next] - points[previous]) * 0.5f * (1.0f / 3), &node.CV0, &node.EP, &node.CV1);
        nodes.Add(node);
    }
    ReplaceNodes(nodes);
}

void cSpline::SetUniformSampled() {
    const int n = SetUniformSampledNodeCount < 3 ? 3 : SetUniformSampledNodeCount;
    if (!cMessageBox::YesNo("Confirm Set Uniform Sampled",
                            "Are you sure you want to set uniform sampled spline with %d nodes ?", n))
        return;
    EnsureCache();
    if (Nodes.Count() <= 1) return;
    const float length = GetTotalLength();
    const int segments = Closed ? n : n - 1;
    const float step = length / segments;
    cList<NodePoints> nodes;
    for (int i = 0; i < n; i++) {
        Place place = GetPlaceByLengthAccurate(i * step);
        cVec3 d = GetDerivativeGlobal(place) * (1.0f / segments) * (1.0f / 3);
        NodePoints node;
        SetHandles(GetValue(place), d, &node.CV0, &node.EP, &node.CV1);
        nodes.Add(node);
    }
    ReplaceNodes(nodes);
}

void cSpline::SetAdaptiveSampled() {
    // Also catches a bound that is not a number.
    const float maxErrSq = SetAdaptiveSampledMaxErrSq >= 0.001f ? SetAdaptiveSampledMaxErrSq : 0.001f;
    if (!cMessageBox::YesNo("Confirm Set Adaptive Sampled",
                            "Are you sure you want to set adaptive sampled spline with error %s ?",
                            cStr::ToString(maxErrSq, 2).Ptr()))
        return;
    EnsureCache();
    if (Nodes.Count() <= 1) return;
    cList<Segment> pieces;
    for (int i = 0; i < Segments.Count(); i++) {
        float t0 = i > 0 ? Segments[i - 1].Time : 0;
        SetAdaptiveSampled_RecursiveAdd(&pieces, Segments[i].Bezier, t0, Segments[i].Time, maxErrSq);
    }
    if (pieces.IsEmpty()) return;

    // Each piece is a part of the old curve, so consecutive pieces share end
    // points and the nodes reproduce the curve exactly.
    const int k = pieces.Count();
    cList<NodePoints> nodes;
    NodePoints node;
    node.EP = pieces[0].Bezier.P0;
    node.CV1 = pieces[0].Bezier.P1;
    node.CV0 = node.EP * 2 - node.CV1;
    nodes.Add(node);
    for (int j = 1; j <= k; j++) {
        node.CV0 = pieces[j - 1].Bezier.P2;
        node.EP = pieces[j - 1].Bezier.P3;
        node.CV1 = j < k ? pieces[j].Bezier.P1 : node.EP * 2 - node.CV0;
        nodes.Add(node);
    }
    ReplaceNodes(nodes);
}

void cSpline::SetAdaptiveSampled_RecursiveAdd(cList<Segment>* out, const cSegBezier<cVec3>& bezier, float t0,
                                              float t1, float maxErrSq) {
    RecursiveAdd(out, bezier, t0, t1, maxErrSq, 0);
}

// Depth-capped: coordinates so large that rounding keeps the deviations above
// the bound (or that are not numbers) would otherwise split without end.
void cSpline::RecursiveAdd(cList<Segment>* out, const cSegBezier<cVec3>& bezier, float t0, float t1,
                           float maxErrSq, int depth) {
    if (depth >= AdaptiveMaxDepth || bezier.IsFlat(maxErrSq)) {
        Segment piece;
        piece.Bezier = bezier;
        piece.Time = t1;
        piece.Sphere = cSphere(cVec3::Zero, -1);
        piece.Length = 0;
        out->Add(piece);
        return;
    }
    cSegBezier<cVec3> first, second;
    bezier.Split(&first, &second);
    const float middle = (t0 + t1) * 0.5f;
    RecursiveAdd(out, first, t0, middle, maxErrSq, depth + 1);
    RecursiveAdd(out, second, middle, t1, maxErrSq, depth + 1);
}

void cSpline::CenterTransform() {
    if (Nodes.Count() == 0) return;
    const cMat4 m = GetMatrix();
    cBounds box = cBounds::Empty;
    for (int i = 0; i < Nodes.Count(); i++) {
        if (!Nodes[i]) continue;
        cVec3 ep = Nodes[i]->EP;
        cVec3::TransformCoordinate(&ep, 1, m);
        box.Min = cVec3::Min(box.Min, ep);
        box.Max = cVec3::Max(box.Max, ep);
    }
    const cVec3 center = (box.Min + box.Max) * 0.5f;
    Transform.Scale = cVec3(1, 1, 1);
    Transform.Rotate = cAngles(0, 0, 0);
    Transform.Translate = center;
    for (int i = 0; i < Nodes.Count(); i++) {
        cSpline_Node* node = Nodes[i];
        if (!node) continue;
        cVec3::TransformCoordinate(&node->CV0, 1, m);
        cVec3::TransformCoordinate(&node->EP, 1, m);
        cVec3::TransformCoordinate(&node->CV1, 1, m);
        node->CV0 -= center;
        node->EP -= center;
        node->CV1 -= center;
        node->EditEP = node->EP;
    }
    Segments.Clear();
    Bounds = cBounds::Empty;
}

}  // namespace orvex
