// cSpline evaluation: the segment cache and the queries by time, length and
// place, derivatives and closest points. All in the spline's local space.
#include "assets/cSpline.h"

#include <cmath>

#include "foundation/cMath.h"

namespace orvex {

// Clamped to [0, 1]; what is not a number counts as 0.
static float Clamp01(float v) { return v >= 0 ? (v > 1 ? 1 : v) : 0; }

static float Clamp(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }

/*
================================================================================
The cache
================================================================================
*/
void cSpline::FillCache() const {
    Segments.Clear();
    // Null items (a list may hold them) are passed over.
    const cSpline_Node* first = nullptr;
    const cSpline_Node* previous = nullptr;
    auto addSegment = [this](const cSpline_Node* a, const cSpline_Node* b) {
        Segment segment;
        segment.Bezier = cSegBezier<cVec3>(a->EP, a->CV1, b->CV0, b->EP);
        Segments.Add(segment);
    };
    for (int i = 0; i < Nodes.Count(); i++) {
        const cSpline_Node* node = Nodes[i];
        if (!node) continue;
        if (previous) addSegment(previous, node);
        if (!first) first = node;
        previous = node;
    }
    if (Closed && first) addSegment(previous, first);
    if (Segments.IsEmpty()) return;

    Bounds = cBounds::Empty;
    float sum = 0;
    for (int i = 0; i < Segments.Count(); i++) {
        Segment& segment = Segments[i];
        const cVec3* points = segment.Bezier.Points();
        sum += segment.Bezier.CalcLength(0, 1, 0.01f);
        segment.Length = sum;
        segment.Sphere = cSphere::FromPoints(points, 4);
        cBounds box = cBounds::FromPoints(points, 4);
        Bounds.Min = cVec3::Min(Bounds.Min, box.Min);
        Bounds.Max = cVec3::Max(Bounds.Max, box.Max);
    }
    const int n = Segments.Count();
    // A curve of no length has no times by length: its segments share time evenly.
    const bool byLength = sum > 0;
    for (int i = 0; i < n; i++) Segments[i].Time = byLength ? Segments[i].Length / sum : float(i + 1) / n;
    Segments.Last().Time = 1;
}

void cSpline::EnsureCache() const {
    if (Segments.IsEmpty() && Nodes.Count() > 0) FillCache();
}

float cSpline::GetTotalLength() const {
    EnsureCache();
    return Segments.IsEmpty() ? 0 : Segments.Last().Length;
}

const cBounds& cSpline::GetBounds() const {
    EnsureCache();
    return Bounds;
}

// Places name cached segments; one outside is taken as the nearest.
static int CachedIndex(const cList<cSpline::Segment>& segments, int index) {
    return index < 0 ? 0 : (index >= segments.Count() ? segments.Count() - 1 : index);
}

/*
================================================================================
Time, length and place
================================================================================
*/
// The first segment whose field (Time or Length, which never decrease along
// the cache) is at least v; the last one when none is. The segment found last
// and the next one are tried first, so a walk along the curve costs the same
// at each step; else a binary search. The shortcut needs numbers all along,
// which a finite total length guarantees.
static int FirstSegmentAtLeast(const cList<cSpline::Segment>& segments, float cSpline::Segment::*field, float v,
                               int* last) {
    const int count = segments.Count();
    if (std::isfinite(segments.Last().Length)) {
        for (int i = *last; i >= 0 && i < count && i <= *last + 1; i++)
            if ((i == 0 || segments[i - 1].*field < v) && v <= segments[i].*field) return *last = i;
    }
    int low = 0, high = count - 1;
    while (low < high) {
        int middle = (low + high) / 2;
        if (v <= segments[middle].*field)
            high = middle;
        else
            low = middle + 1;
    }
    return *last = low;
}

// The place where field (Time or Length) reaches v, clamped to the cache's
// range, linear inside the segment.
static cSpline::Place PlaceWhere(const cList<cSpline::Segment>& segments, float cSpline::Segment::*field, float v,
                                 int* last) {
    if (segments.IsEmpty()) return cSpline::Place{0, 0};
    v = Clamp(v, 0, segments.Last().*field);
    int i = FirstSegmentAtLeast(segments, field, v, last);
    float previous = i > 0 ? segments[i - 1].*field : 0;
    return cSpline::Place{i, Clamp01((v - previous) / (segments[i].*field - previous))};
}

cSpline::Place cSpline::GetPlaceByTime(float t) const {
    EnsureCache();
    return PlaceWhere(Segments, &Segment::Time, t, &m_LastPlace);
}

cSpline::Place cSpline::GetPlaceByLength(float len) const {
    EnsureCache();
    return PlaceWhere(Segments, &Segment::Length, len, &m_LastPlace);
}

cSpline::Place cSpline::GetPlaceByLengthAccurate(float len) const {
    EnsureCache();
    if (Segments.IsEmpty()) return Place{0, 0};
    len = Clamp(len, 0, Segments.Last().Length);
    int i = GetPlaceByLength(len).Index;
    float previous = i > 0 ? Segments[i - 1].Length : 0;
    return Place{i, Segments[i].Bezier.CalcParameterForLength(len - previous, 0.01f)};
}

// Field (Time or Length) at the start and the end of segment i.
static void SegmentRange(const cList<cSpline::Segment>& segments, float cSpline::Segment::*field, int i,
                         float* start, float* end) {
    if (segments.IsEmpty()) {
        *start = *end = 0;
        return;
    }
    i = CachedIndex(segments, i);
    *start = i > 0 ? segments[i - 1].*field : 0;
    *end = segments[i].*field;
}

void cSpline::GetSegmentTimeRange(int i, float* t0, float* t1) const {
    EnsureCache();
    SegmentRange(Segments, &Segment::Time, i, t0, t1);
}

void cSpline::GetSegmentLengthRange(int i, float* l0, float* l1) const {
    EnsureCache();
    SegmentRange(Segments, &Segment::Length, i, l0, l1);
}

float cSpline::GetTimeFromPlace(const Place& place) const {
    float t0, t1;
    GetSegmentTimeRange(place.Index, &t0, &t1);
    return t0 + (t1 - t0) * place.T;
}

float cSpline::GetLengthFromPlace(const Place& place) const {
    float l0, l1;
    GetSegmentLengthRange(place.Index, &l0, &l1);
    return l0 + (l1 - l0) * place.T;
}

/*
================================================================================
Values and derivatives
================================================================================
*/
cVec3 cSpline::GetValue(const Place& place) const {
    EnsureCache();
    if (Segments.IsEmpty()) return cVec3::Zero;
    return Segments[CachedIndex(Segments, place.Index)].Bezier.GetValue(place.T);
}

cVec3 cSpline::GetValueByTime(float t) const { return GetValue(GetPlaceByTime(t)); }

cVec3 cSpline::GetValueByLength(float len) const { return GetValue(GetPlaceByLengthAccurate(len)); }

cVec3 cSpline::GetDerivativeLocal(const Place& place) const {
    EnsureCache();
    if (Segments.IsEmpty()) return cVec3::Zero;
    return Segments[CachedIndex(Segments, place.Index)].Bezier.GetDerivative(place.T);
}

cVec3 cSpline::GetDerivativeLocal(float t) const { return GetDerivativeLocal(GetPlaceByTime(t)); }

cVec3 cSpline::GetDerivativeGlobal(const Place& place) const {
    float t0, t1;
    GetSegmentTimeRange(place.Index, &t0, &t1);
    return GetDerivativeLocal(place) * (1 / (t1 - t0));
}

cVec3 cSpline::GetDerivativeGlobal(float t) const { return GetDerivativeGlobal(GetPlaceByTime(t)); }

/*
================================================================================
Closest points
================================================================================
*/
cSpline::Place cSpline::CalcClosestPointPlaceLinear(const cVec3& p) const {
    EnsureCache();
    float best = cMath::FloatMaxValue;
    Place result{0, 0};
    for (int i = 0; i < Segments.Count(); i++) {
        float d;
        float t = Segments[i].Bezier.ProjectOnChord(p, &d);
        if (best > d) {
            best = d;
            result = Place{i, t};
        }
    }
    return result;
}

cSpline::Place cSpline::CalcClosestPointPlaceAccurate(const cVec3& p, float tolerance) const {
    EnsureCache();
    if (Segments.IsEmpty()) return Place{0, 0};
    m_Candidates.Clear();
    for (int i = 0; i < Segments.Count(); i++) {
        const cSphere& sphere = Segments[i].Sphere;
        float gap = sphere.Center.Distance(p) - sphere.Radius;
        gap = gap > 0 ? gap : 0;
        m_Candidates.Add(Candidate{i, gap * gap});
    }
    m_Candidates.Sort([](const Candidate* a, const Candidate* b) {
        return a->LowerBound < b->LowerBound ? -1 : (a->LowerBound > b->LowerBound ? 1 : 0);
    });
    float best = cMath::FloatMaxValue;
    Place result{0, 0};
    for (int k = 0; k < m_Candidates.Count(); k++) {
        const Candidate& candidate = m_Candidates[k];
        if (candidate.LowerBound >= best) break;
        float d;
        float u = Segments[candidate.Index].Bezier.CalcClosestPointParameterAccurate(p, tolerance, &d);
        if (best > d) {
            best = d;
            result = Place{candidate.Index, u};
        }
    }
    return result;
}

}  // namespace orvex
