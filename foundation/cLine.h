// cLine<T, N>: an open polyline through cVec<T, N> points (int or float, 1 to
// 4 dimensions): distances, lengths, points at a fraction of the length,
// nearest points; for 3D lines a centre, a normal, sorting and subdivision.
#pragma once

#include <cmath>
#include <type_traits>

#include "foundation/cList.h"
#include "foundation/cMath.h"
#include "foundation/cVec.h"
#include "foundation/cVec3.h"

namespace orvex {

/*
================================================================================
cLine<T, N>

Segment i joins Points[i] and Points[i + 1]. Int lines compute in float and
truncate toward zero where they store points. Every query answers a line of
fewer than two points without reading a segment.
================================================================================
*/
template <class T, int N>
class cLine {
public:
    using Point_t = cVec<T, N>;
    using FloatPoint = cVec<float, N>;

    cList<Point_t> Points;

    cLine() = default;
    // A float 3D line of two points.
    template <class U = T, class = std::enable_if_t<std::is_same<U, float>::value && N == 3>>
    cLine(const cVec3& a, const cVec3& b) {
        Points.Resize(8, false);
        Points.Add(Point_t(a.x, a.y, a.z));
        Points.Add(Point_t(b.x, b.y, b.z));
    }
    virtual ~cLine() {}

    int SegmentCount() const { return Points.Count() >= 2 ? Points.Count() - 1 : 0; }

    // The distance from p to each segment, in order; a segment shorter than
    // the square root of cMath::Epsilon measures to its midpoint.
    cList<float> Distances(const Point_t& p) const {
        cList<float> out;
        FloatPoint q = ToFloat(p);
        for (int i = 0; i < SegmentCount(); i++)
            out.Add(std::sqrt(q.DistanceToLineSegSq(ToFloat(Points[i]), ToFloat(Points[i + 1]), nullptr)));
        return out;
    }

    float Length() const {
        float total = 0;
        for (int i = 0; i < SegmentCount(); i++) total += Length(i);
        return total;
    }
    // Length of segment i (0 <= i <= count - 2, not validated); int lines
    // subtract in int.
    float Length(int i) const {
        Point_t d = Points[i + 1] - Points[i];
        float sum = 0;
        for (int k = 0; k < N; k++) sum += float(d[k]) * float(d[k]);
        return std::sqrt(sum);
    }

    // The point at fraction t of the total length. Two points extrapolate for
    // any t; otherwise a t past the last running sum (or no segment) gives
    // UNDEFINED.
    Point_t Point(float t) const {
        if (Points.Count() == 2) return Lerp(Points[0], Points[1], t);
        float total = Length();
        float accumulated = 0;
        for (int j = 0; j < SegmentCount(); j++) {
            float fraction = Length(j) / total;
            float reached = accumulated + fraction;
            if (t > reached) {
                accumulated = reached;
                continue;
            }
            return Lerp(Points[j], Points[j + 1], (t - accumulated) / fraction);
        }
        return Point_t::UNDEFINED();
    }

    // The point of the path nearest to p (float UNDEFINED without segments).
    // Optional outputs: the position as a fraction of the whole path (0 for a
    // line without segments), the clamped fraction along the segment and the
    // segment's index (-1 without segments); the first of equal segments wins.
    FloatPoint NearestProjection(const Point_t& p, float* pathFraction, float* segmentFraction,
                                 int* segmentIndex) const {
        FloatPoint q = ToFloat(p);
        FloatPoint result = FloatPoint::UNDEFINED();
        float best = cMath::FloatMaxValue;
        int segment = -1;
        float along = cMath::FloatMaxValue;
        for (int i = 0; i < SegmentCount(); i++) {
            FloatPoint a = ToFloat(Points[i]), b = ToFloat(Points[i + 1]);
            FloatPoint d = b - a;
            float lengthSq = d.Dot(d);
            float u = lengthSq < cMath::Epsilon ? 0.5f : (q - a).Dot(d) / lengthSq;
            FloatPoint candidate = u < cMath::Epsilon ? a : u > 1 ? b : a + d * u;
            float distanceSq = (q - candidate).LengthSq();
            if (distanceSq < best) {
                result = candidate;
                best = distanceSq;
                segment = i;
                along = u < 0 ? 0.0f : u > 1 ? 1.0f : u;
            }
        }
        if (pathFraction) {
            if (segment < 0) {
                *pathFraction = 0;
            } else {
                float before = 0;
                for (int j = 0; j < segment; j++) before += Length(j);
                *pathFraction = (before + Length(segment) * along) / Length();
            }
        }
        if (segmentFraction) *segmentFraction = along;
        if (segmentIndex) *segmentIndex = segment;
        return result;
    }

    // --- 3D members ---

    // The mean of the points (the zero vector for none).
    cVec3 Center() const {
        static_assert(N == 3, "3D lines only");
        cVec3 sum = cVec3::Zero;
        for (int i = 0; i < Points.Count(); i++) sum += ToVec3(Points[i]);
        return Points.Count() > 0 ? sum / float(Points.Count()) : sum;
    }

    // A unit normal of the point loop around its centre, oriented by the
    // order of the points (counter-clockwise seen from the normal's tip);
    // the zero vector for fewer than three points or a degenerate loop.
    cVec3 Normal() const {
        static_assert(N == 3, "3D lines only");
        if (Points.Count() < 3) return cVec3::Zero;
        cVec3 center = Center();
        cVec3 sum = cVec3::Zero;
        for (int i = 0; i < Points.Count(); i++) {
            cVec3 a = ToVec3(Points[i]) - center;
            cVec3 b = ToVec3(Points[(i + 1) % Points.Count()]) - center;
            sum += a.Cross(b);
        }
        return sum.Normalized();
    }

    // Orders a pair around the normal: true when Normal · ((a - C) × (b - C)) < 0.
    class CompareClockwise : public cList<Point_t>::CompareFunctor {
    public:
        cVec3 Center;
        cVec3 Normal;
        CompareClockwise(const cVec3& center, const cVec3& normal) : Center(center), Normal(normal) {}
        bool operator()(const Point_t& a, const Point_t& b) const override {
            cVec3 da, db;
            if constexpr (std::is_integral<T>::value) {
                Point_t c(T(Center.x), T(Center.y), T(Center.z));  // truncated toward zero
                da = ToVec3(a - c);
                db = ToVec3(b - c);
            } else {
                da = ToVec3(a) - Center;
                db = ToVec3(b) - Center;
            }
            return Normal.Dot(da.Cross(db)) < 0;
        }
    };

    // A new line of the same points sorted around Normal().
    cLine SortClockwise() const {
        static_assert(N == 3, "3D lines only");
        int count = Points.Count();
        cLine line;
        line.Points.Resize(count > 8 ? count : 8, false);
        line.Points.AddRange(Points.Ptr(), count);
        line.Points.Sort(CompareClockwise(Center(), Normal()));
        return line;
    }

    // Inserts points at t = step, 2·step, ... (float sums, while below 1) on
    // every segment, step = 1/n: n - 1 or n points each, as the rounding falls.
    void Subdivide(int n) {
        static_assert(N == 3, "3D lines only");
        if (n <= 1 || Points.Count() < 2) return;
        float step = 1.0f / float(n);
        if (step < 0x1p-23f) step = 0x1p-23f;
        cList<Point_t> out;
        for (int i = 0; i < SegmentCount(); i++) {
            out.Add(Points[i]);
            for (float t = step; t < 1.0f; t += step) out.Add(Lerp(Points[i], Points[i + 1], t));
        }
        out.Add(Points.Last());
        if (Points.Capacity() < out.Count()) Points.Resize(out.Count() + Points.Capacity() / 2, false);
        Points.Clear();
        Points.AddRange(out.Ptr(), out.Count());
    }

private:
    // The first three components in float (3D lines).
    static cVec3 ToVec3(const Point_t& p) { return cVec3(float(p.x), float(p.y), float(p.z)); }
    static FloatPoint ToFloat(const Point_t& p) {
        FloatPoint f = FloatPoint::ZERO();
        for (int k = 0; k < N; k++) f[k] = float(p[k]);
        return f;
    }
    // a + (b - a)·t in float, truncated toward zero for int points.
    static Point_t Lerp(const Point_t& a, const Point_t& b, float t) {
        Point_t r = a;
        for (int k = 0; k < N; k++) r[k] = Store(float(a[k]) + (float(b[k]) - float(a[k])) * t);
        return r;
    }
    // A value that does not fit an int (or is not a number, as from a path of
    // zero length) stores as the UNDEFINED component instead of an undefined
    // conversion.
    static T Store(float v) {
        if constexpr (std::is_integral<T>::value) {
            if (!(v > -2147483648.0f && v < 2147483648.0f)) return Point_t::UNDEFINED().x;
        }
        return T(v);
    }
};

}  // namespace orvex
