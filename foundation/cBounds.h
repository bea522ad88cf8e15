// cBounds: the axis-aligned box of float points with ray, distance and
// transform queries; Bounds<T, N>: a box over cVec<T, N> with point and
// segment tests for int and float boxes in 2D and 3D.
#pragma once

#include <cmath>
#include <type_traits>

#include "foundation/cList.h"
#include "foundation/cMath.h"
#include "foundation/cVec.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"

namespace orvex {

template <class T>
class cMat4T;

/*
================================================================================
cBounds

Min and Max; meaningful while Min is not greater than Max on any axis. Corner
order of ToPoints (used by Transform and cPlane::BelowPlane too): the z = Min
face (Max.x,Min.y), (Min.x,Min.y), (Min.x,Max.y), (Max.x,Max.y), then the same
four at z = Max.
================================================================================
*/
class cBounds {
public:
    cVec3 Min;
    cVec3 Max;

    cBounds() {}
    constexpr cBounds(const cVec3& min, const cVec3& max) : Min(min), Max(max) {}
    cBounds(const cBounds&) = default;
    cBounds& operator=(const cBounds&) = default;
    virtual ~cBounds() {}

    static const cBounds Zero;
    static const cBounds Empty;  // inverted by the largest float: start value for growing
    static const cBounds One;    // (-1, -1, -1) to (1, 1, 1)

    bool operator==(const cBounds& b) const { return Min == b.Min && Max == b.Max; }
    bool operator!=(const cBounds& b) const { return !(*this == b); }

    // Grown from the first point (z 0 for 2D points); Empty for no points.
    static cBounds FromPoints(const cVec2* points, int count);
    static cBounds FromPoints(const cVec3* points, int count);
    static cBounds FromPoints(const cList<cVec3>& points);

    // Squared distance to the box, 0 inside; the 2D form uses x and y only.
    float DistanceToPointSq(const cVec2& p) const;
    float DistanceToPointSq(const cVec3& p) const;
    void ToPoints(cVec3* points) const;

    // Whether the whole line through origin along dir meets the box (with a
    // tolerance of 2^-10 of the box diagonal); t receives the entry parameter,
    // 0 from inside, and may be negative.
    bool RayIntersection(const cVec3& origin, const cVec3& dir, float& t) const;

    // The box of the 8 transformed corners; Empty for a box inverted in x or y.
    static cBounds Transform(const cBounds& box, const cMat4T<float>& m);
    void Transform(const cMat4T<float>& m);
};

/*
================================================================================
Bounds<T, N>

Min, Max and Size (kept consistent by the owner). A box whose Size is zero
contains nothing (for float boxes: no component above cMath::Epsilon).
================================================================================
*/
template <class T, int N>
class Bounds {
public:
    cVec<T, N> Min;
    cVec<T, N> Max;
    cVec<T, N> Size;

    bool ContainsPoint(const cVec<T, N>& p) const {
        bool hasSize = false;
        for (int i = 0; i < N; i++) {
            if (!(Min[i] <= p[i] && p[i] <= Max[i])) return false;
            if (std::is_integral<T>::value ? Size[i] != 0 : std::fabs(float(Size[i])) > cMath::Epsilon) hasSize = true;
        }
        return hasSize;
    }

    // Whether the segment a-b touches the box (in float).
    bool ContainsLine(const cVec<T, N>& a, const cVec<T, N>& b) const {
        static_assert(N == 2 || N == 3, "segment tests exist for 2D and 3D boxes");
        float fa[N], fb[N];
        for (int i = 0; i < N; i++) {
            fa[i] = float(a[i]);
            fb[i] = float(b[i]);
        }
        return ContainsLineFloat(fa, fb);
    }
    // Float end points against an int 3D box.
    template <class U = T, class = std::enable_if_t<std::is_integral<U>::value && N == 3>>
    bool ContainsLine(const cVec<float, 3>& a, const cVec<float, 3>& b) const {
        const float fa[3] = {a.x, a.y, a.z};
        const float fb[3] = {b.x, b.y, b.z};
        return ContainsLineFloat(fa, fb);
    }

private:
    bool ContainsLineFloat(const float* a, const float* b) const {
        float min[N], max[N];
        for (int i = 0; i < N; i++) {
            min[i] = float(Min[i]);
            max[i] = float(Max[i]);
        }
        if constexpr (N == 2) {
            return SegmentTouchesRect(min, max, a, b);
        } else {
            return SegmentTouchesBox(min, max, a, b);
        }
    }

    // The end points on or beyond one side first, then the infinite line's
    // crossings of the four edge lines strictly inside the other span.
    static bool SegmentTouchesRect(const float* min, const float* max, const float* a, const float* b) {
        if (min[0] >= a[0] && min[0] >= b[0]) return false;
        if (min[1] >= a[1] && min[1] >= b[1]) return false;
        if (a[0] >= max[0] && b[0] >= max[0]) return false;
        if (a[1] >= max[1] && b[1] >= max[1]) return false;
        float k = (b[1] - a[1]) / (b[0] - a[0]);
        float y = (min[0] - a[0]) * k + a[1];
        if (min[1] < y && y < max[1]) return true;
        y = (max[0] - a[0]) * k + a[1];
        if (min[1] < y && y < max[1]) return true;
        float x = (min[1] - a[1]) / k + a[0];
        if (min[0] < x && x < max[0]) return true;
        x = (max[1] - a[1]) / k + a[0];
        return min[0] < x && x < max[0];
    }

    // Separating axes: the three box axes, then the cross products.
    static bool SegmentTouchesBox(const float* min, const float* max, const float* a, const float* b) {
        const float epsilon = 0x1p-23f;
        float d[3], m[3], e[3], ad[3];
        for (int i = 0; i < 3; i++) {
            d[i] = (b[i] - a[i]) * 0.5f;
            m[i] = a[i] + d[i] - (min[i] + max[i]) * 0.5f;
            e[i] = (max[i] - min[i]) * 0.5f;
            ad[i] = std::fabs(d[i]);
        }
        for (int i = 0; i < 3; i++)
            if (std::fabs(m[i]) > e[i] + ad[i]) return false;
        if (std::fabs(d[1] * m[2] - d[2] * m[1]) > e[1] * ad[2] + e[2] * ad[1] + epsilon) return false;
        if (std::fabs(d[2] * m[0] - d[0] * m[2]) > e[2] * ad[0] + e[0] * ad[2] + epsilon) return false;
        return std::fabs(d[0] * m[1] - d[1] * m[0]) <= e[0] * ad[1] + e[1] * ad[0] + epsilon;
    }
};

}  // namespace orvex
