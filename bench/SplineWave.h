// The spline benchmarks' test shape: n points along a gentle wave, so that
// every segment has its own length and no two nodes coincide.
#pragma once

#include <cmath>
#include <vector>

#include "assets/cSpline.h"

inline void BuildWave(orvex::cSpline* spline, int n) {
    std::vector<orvex::cVec3> points(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        points[size_t(i)] = orvex::cVec3(i * 3.0f, 20 * std::sin(i * 0.1f), 5 * std::cos(i * 0.07f));
    spline->SetFromPoints(points.data(), n);
}
