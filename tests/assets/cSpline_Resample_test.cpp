// Rebuilding a spline: nodes through points, uniform and adaptive resampling
// (confirmed in a real message box answered from a GTK timeout) and
// re-centring the transform.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <limits>
#include <string>

#include "assets/cSpline.h"
#include "tests/assets/SplineTestUtil.h"
#include "tests/foundation/ExpectNear.h"
#include "tests/support/MessageBoxAnswer.h"
#include "tests/support/RequiredTools.h"

using namespace orvex;
using namespace orvex_test;

namespace {

// The distance from p to the nearest of many points of the spline's curve.
float DistanceToCurve(const cSpline& spline, const cVec3& p) {
    cSpline::Place place = spline.CalcClosestPointPlaceAccurate(p, 1e-8f);
    return spline.GetValue(place).Distance(p);
}

// An S-bend of three nodes.
void SetBend(cSpline* spline) {
    SetNodes(spline, {Straight(cVec3(0, 0, 0), cVec3(3, 4, 0)), Straight(cVec3(10, 2, 1), cVec3(2, -5, 0)),
                      Straight(cVec3(20, 0, -2), cVec3(4, 1, 0))});
}

class cSplineResample : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(orvex_test::DisplayOpen());
    }
};

}  // namespace

TEST(cSpline_SetFromPoints, HandlesFromNeighbours) {
    cSpline spline;
    const cVec3 line[3] = {cVec3(0, 0, 0), cVec3(3, 0, 0), cVec3(6, 0, 0)};
    spline.SetFromPoints(line, 3);
    ASSERT_EQ(spline.Nodes.Count(), 3);
    EXPECT_EQ(spline.Segments.Count(), 2);  // the cache is refilled
    // The end nodes use their own point as the missing neighbour: a sixth of the chord.
    ExpectNear(spline.Nodes[0]->CV1, cVec3(0.5f, 0, 0), 1e-6f);
    ExpectNear(spline.Nodes[0]->CV0, cVec3(-0.5f, 0, 0), 1e-6f);
    ExpectNear(spline.Nodes[1]->CV0, cVec3(2, 0, 0), 1e-6f);
    ExpectNear(spline.Nodes[1]->CV1, cVec3(4, 0, 0), 1e-6f);
    ExpectNear(spline.Nodes[2]->CV1, cVec3(6.5f, 0, 0), 1e-6f);
    // The curve is the straight line between the outer points.
    EXPECT_NEAR(spline.GetTotalLength(), 6.0f, 1e-4f);
    for (float t = 0; t <= 1; t += 0.05f) EXPECT_EQ(spline.GetValueByTime(t).y, 0.0f);

    // Closed: the list repeats its first point last; node 0's previous
    // neighbour is point count-2, the last node's next is point 1.
    const cVec3 loop[4] = {cVec3(0, 0, 0), cVec3(6, 0, 0), cVec3(0, 6, 0), cVec3(0, 0, 0)};
    spline.Closed = true;
    spline.SetFromPoints(loop, 4);
    ASSERT_EQ(spline.Nodes.Count(), 4);
    ExpectNear(spline.Nodes[0]->CV1, cVec3(1, -1, 0), 1e-6f);  // (6,0) - (0,6), / 6
    ExpectNear(spline.Nodes[3]->CV1, cVec3(1, -1, 0), 1e-6f);
    EXPECT_TRUE(spline.Closed);

    // One point of a closed spline: built as open (no point -1 is read).
    spline.SetFromPoints(loop, 1);
    ASSERT_EQ(spline.Nodes.Count(), 1);
    ExpectNear(spline.Nodes[0]->CV0, cVec3(0, 0, 0), 0);
    ExpectNear(spline.Nodes[0]->CV1, cVec3(0, 0, 0), 0);
    // No points: no nodes, an empty cache.
    spline.SetFromPoints(loop, 0);
    EXPECT_EQ(spline.Nodes.Count(), 0);
    EXPECT_EQ(spline.Segments.Count(), 0);
}

TEST_F(cSplineResample, UniformAsksThenSpacesNodesEvenly) {
    cSpline spline;
    SetBend(&spline);
    spline.SetUniformSampledNodeCount = 2;
    const cVec3 start = spline.GetValueByTime(0), end = spline.GetValueByTime(1);
    {
        MessageBoxAnswer no(GTK_RESPONSE_NO);
        spline.SetUniformSampled();
        ASSERT_EQ(no.Count(), 1);
        EXPECT_EQ(no.Last().Caption, "Confirm Set Uniform Sampled");
        EXPECT_EQ(no.Last().Text, "Are you sure you want to set uniform sampled spline with 3 nodes ?");
    }
    ASSERT_EQ(spline.Nodes.Count(), 3);
    ExpectNear(spline.Nodes[1]->EP, cVec3(10, 2, 1), 0);  // untouched

    MessageBoxAnswer yes(GTK_RESPONSE_YES);
    spline.SetUniformSampledNodeCount = 6;
    spline.SetUniformSampled();
    ASSERT_EQ(yes.Count(), 1);
    EXPECT_EQ(yes.Last().Text, "Are you sure you want to set uniform sampled spline with 6 nodes ?");
    ASSERT_EQ(spline.Nodes.Count(), 6);
    EXPECT_EQ(spline.SetUniformSampledNodeCount, 6);
    ExpectNear(spline.Nodes[0]->EP, start, 1e-4f);
    ExpectNear(spline.Nodes[5]->EP, end, 1e-2f);
    // Evenly spaced: the new segments are of about equal length.
    const float fifth = spline.GetTotalLength() / 5;
    for (int i = 0; i < 5; i++) {
        float l0, l1;
        spline.GetSegmentLengthRange(i, &l0, &l1);
        EXPECT_NEAR(l1 - l0, fifth, fifth * 0.05f) << i;
    }
    // Handles are collinear and of equal length, without tools.
    cSpline_Node* node = spline.Nodes[2];
    ExpectNear(node->EP - node->CV0, node->CV1 - node->EP, 1e-5f);
    EXPECT_EQ(node->ToolEP, -1);

    // One node: left alone after the confirmation.
    SetNodes(&spline, {Straight(cVec3(1, 1, 1), cVec3(1, 0, 0))});
    spline.SetUniformSampled();
    EXPECT_EQ(spline.Nodes.Count(), 1);
}

TEST_F(cSplineResample, AdaptiveKeepsTheCurveWithinTheBound) {
    cSpline spline;
    SetBend(&spline);
    {
        MessageBoxAnswer no(GTK_RESPONSE_NO);
        spline.SetAdaptiveSampled();
        ASSERT_EQ(no.Count(), 1);
        EXPECT_EQ(no.Last().Caption, "Confirm Set Adaptive Sampled");
        EXPECT_EQ(no.Last().Text, "Are you sure you want to set adaptive sampled spline with error 100.00 ?");
    }
    EXPECT_EQ(spline.Nodes.Count(), 3);

    cSpline before;
    SetBend(&before);
    MessageBoxAnswer yes(GTK_RESPONSE_YES);
    spline.SetAdaptiveSampledMaxErrSq = 0;  // acts as 0.001
    spline.SetAdaptiveSampled();
    ASSERT_EQ(yes.Count(), 1);
    EXPECT_EQ(yes.Last().Text, "Are you sure you want to set adaptive sampled spline with error 0.00 ?");
    EXPECT_GT(spline.Nodes.Count(), 3);
    EXPECT_EQ(spline.SetAdaptiveSampledMaxErrSq, 0.0f);
    // Every piece is a part of the old curve: the new curve is the old one.
    for (float t = 0; t <= 1; t += 0.01f)
        EXPECT_LT(DistanceToCurve(before, spline.GetValueByTime(t)), 1e-3f) << t;
    for (int i = 0; i < spline.Segments.Count(); i++) EXPECT_TRUE(spline.Segments[i].Bezier.IsFlat(0.001f));

    // Straight segments with handles at the thirds stay one piece each.
    SetNodes(&spline, {{cVec3(-1, 0, 0), cVec3(0, 0, 0), cVec3(1, 0, 0)},
                       {cVec3(2, 0, 0), cVec3(3, 0, 0), cVec3(3, 1, 0)},
                       {cVec3(3, 2, 0), cVec3(3, 3, 0), cVec3(5, 5, 5)}});
    spline.SetAdaptiveSampled();
    ASSERT_EQ(spline.Nodes.Count(), 3);
    ExpectNear(spline.Nodes[1]->EP, cVec3(3, 0, 0), 0);
    ExpectNear(spline.Nodes[0]->CV0, cVec3(-1, 0, 0), 0);  // mirrored
    ExpectNear(spline.Nodes[2]->CV1, cVec3(3, 4, 0), 0);   // mirrored

    // One node: left alone after the confirmation.
    SetNodes(&spline, {Straight(cVec3(1, 1, 1), cVec3(1, 0, 0))});
    spline.SetAdaptiveSampled();
    EXPECT_EQ(spline.Nodes.Count(), 1);
    ExpectNear(spline.Nodes[0]->CV1, cVec3(2, 1, 1), 0);
}

TEST(cSpline_RecursiveAdd, PiecesStopAtTheDepthCap) {
    // Coordinates so large that rounding keeps the deviations above any bound,
    // and NaN ones, used to recurse until the stack ran out.
    cList<cSpline::Segment> pieces;
    cSegBezier<cVec3> huge(cVec3(-3e37f, 0, 0), cVec3(0, 3e37f, 0), cVec3(1, -3e37f, 0), cVec3(3e37f, 1, 0));
    cSpline::SetAdaptiveSampled_RecursiveAdd(&pieces, huge, 0, 1, 0.001f);
    EXPECT_LE(pieces.Count(), 1 << cSpline::AdaptiveMaxDepth);
    EXPECT_GT(pieces.Count(), 1000);
    EXPECT_EQ(pieces.Last().Time, 1.0f);
    EXPECT_EQ(pieces[0].Sphere.Radius, -1.0f);

    pieces.Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    cSegBezier<cVec3> withNan(cVec3(0, 0, 0), cVec3(nan, nan, nan), cVec3(nan, 0, 0), cVec3(1, 0, 0));
    cSpline::SetAdaptiveSampled_RecursiveAdd(&pieces, withNan, 0.25f, 0.5f, 0.001f);
    ASSERT_EQ(pieces.Count(), 1);
    EXPECT_EQ(pieces[0].Time, 0.5f);

    // An ordinary bend: pieces in order, each flat, times halving.
    pieces.Clear();
    cSegBezier<cVec3> bend(cVec3(0, 0, 0), cVec3(0, 4, 0), cVec3(4, 4, 0), cVec3(4, 0, 0));
    cSpline::SetAdaptiveSampled_RecursiveAdd(&pieces, bend, 0, 1, 0.01f);
    ASSERT_GT(pieces.Count(), 2);
    for (int i = 1; i < pieces.Count(); i++) {
        ExpectNear(pieces[i].Bezier.P0, pieces[i - 1].Bezier.P3, 0);
        EXPECT_GT(pieces[i].Time, pieces[i - 1].Time);
    }
}

TEST(cSpline_CenterTransform, KeepsEveryDrawnPointAndBakesScaleAndRotation) {
    cSpline spline;
    SetBend(&spline);
    spline.Transform.Scale = cVec3(2, 2, 2);
    spline.Transform.Rotate = cAngles(30, 45, 10);
    spline.Transform.Translate = cVec3(5, -3, 7);
    const cMat4 before = spline.GetMatrix();
    cVec3 drawn[41];
    for (int i = 0; i <= 40; i++) {
        drawn[i] = spline.GetValueByTime(i / 40.0f);
        cVec3::TransformCoordinate(&drawn[i], 1, before);
    }
    // The centre of the end points' world box.
    cVec3 low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < 3; i++) {
        cVec3 ep = spline.Nodes[i]->EP;
        cVec3::TransformCoordinate(&ep, 1, before);
        low = cVec3::Min(low, ep);
        high = cVec3::Max(high, ep);
    }

    spline.CenterTransform();
    ExpectNear(spline.Transform.Scale, cVec3(1, 1, 1), 0);
    EXPECT_EQ(spline.Transform.Rotate.Pitch, 0.0f);
    EXPECT_EQ(spline.Transform.Rotate.Yaw, 0.0f);
    EXPECT_EQ(spline.Transform.Rotate.Roll, 0.0f);
    ExpectNear(spline.Transform.Translate, (low + high) * 0.5f, 1e-5f);
    EXPECT_TRUE(spline.Segments.IsEmpty());
    EXPECT_EQ(spline.Bounds, cBounds::Empty);
    ExpectNear(spline.Nodes[1]->EditEP, spline.Nodes[1]->EP, 0);

    const cMat4 after = spline.GetMatrix();
    for (int i = 0; i <= 40; i++) {
        cVec3 now = spline.GetValueByTime(i / 40.0f);
        cVec3::TransformCoordinate(&now, 1, after);
        ExpectNear(now, drawn[i], 1e-4f * (1 + drawn[i].Length()));
    }

    cSpline empty;
    empty.Transform.Scale = cVec3(3, 3, 3);
    empty.CenterTransform();
    EXPECT_EQ(empty.Transform.Scale.x, 3.0f);
}
