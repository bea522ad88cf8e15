#include "assets/cSegBezier.h"

#include "foundation/cBounds.h"
#include "foundation/cMath.h"
#include "foundation/cSeg.h"

namespace orvex {

// A step that does not move forward would never end the marches.
static float UsableStep(float step, float span) { return step > 0 ? step : (span > 0 ? span : 1.0f); }

template <>
float cSegBezier<cVec3>::ProjectOnChord(const cVec3& p, float* distSq) const {
    cSeg chord;
    chord.SetFromEnds(P0, P3, cMath::Epsilon);
    cSeg::Projection at = chord.ProjectPoint(cSeg::Segment, p);
    *distSq = p.DistanceSq(at.Point);
    return at.T;
}

template <>
float cSegBezier<cVec3>::CalcLength(float u0, float u1, float step) const {
    step = UsableStep(step, u1 - u0);
    cVec3 previous = GetValue(u0);
    float sum = 0, last = u0;
    for (float u = u0 + step; u <= u1; u += step) {
        cVec3 point = GetValue(u);
        sum += point.Distance(previous);
        previous = point;
        last = u;
    }
    if (last < u1) sum += GetValue(u1).Distance(previous);
    return sum;
}

template <>
float cSegBezier<cVec3>::CalcParameterForLength(float len, float step) const {
    if (len <= 0) return 0;
    step = UsableStep(step, 1);
    float u = 0, accumulated = 0;
    cVec3 point = P0;
    for (;;) {
        float uNext = u + step;
        cVec3 next = GetValue(uNext);
        float accumulatedNext = accumulated + next.Distance(point);
        if (accumulatedNext >= len) {
            float f = (len - accumulated) / (accumulatedNext - accumulated);
            f = f < 0 ? 0 : (f > 1 ? 1 : f);
            return u + (uNext - u) * f;
        }
        // Also ends a march through coordinates that are not numbers.
        if (!(uNext <= 1)) return 1;
        u = uNext;
        accumulated = accumulatedNext;
        point = next;
    }
}

namespace {
// A piece of the subdivision: its control points, parameter range and depth.
struct cSegBezier_Piece {
    cSegBezier<cVec3> Bezier;
    float U0, U1;
    int Depth;
};
}  // namespace

template <>
float cSegBezier<cVec3>::CalcClosestPointParameterAccurate(const cVec3& p, float tolerance, float* distSq) const {
    float toStart = p.DistanceSq(P0), toEnd = p.DistanceSq(P3);
    float best = toStart < toEnd ? toStart : toEnd;
    float result = toEnd < toStart ? 1.0f : 0.0f;

    // Depth first, one piece per level plus one: a fixed stack is enough.
    cSegBezier_Piece stack[ClosestPointMaxDepth + 2];
    int top = 0;
    stack[top++] = {*this, 0.0f, 1.0f, 0};
    while (top > 0) {
        const cSegBezier_Piece piece = stack[--top];
        const cSegBezier<cVec3>& b = piece.Bezier;
        if (cBounds::FromPoints(b.Points(), 4).DistanceToPointSq(p) >= best) continue;
        if (piece.Depth >= ClosestPointMaxDepth || b.IsFlat(tolerance)) {
            float d;
            float t = b.ProjectOnChord(p, &d);
            if (best > d) {
                best = d;
                // The parameter of the clamped point the distance was measured to.
                t = t < 0 ? 0 : (t > 1 ? 1 : t);
                result = piece.U0 + (piece.U1 - piece.U0) * t;
            }
            continue;
        }
        cSegBezier_Piece first, second;
        b.Split(&first.Bezier, &second.Bezier);
        float middle = (piece.U0 + piece.U1) * 0.5f;
        first.U0 = piece.U0;
        first.U1 = middle;
        second.U0 = middle;
        second.U1 = piece.U1;
        first.Depth = second.Depth = piece.Depth + 1;
        // The half on the side of the nearer end is examined first.
        if (p.DistanceSq(b.P3) > p.DistanceSq(b.P0)) {
            stack[top++] = second;
            stack[top++] = first;
        } else {
            stack[top++] = first;
            stack[top++] = second;
        }
    }
    if (distSq) *distSq = best;
    return result;
}

}  // namespace orvex
