// cSpline: an editable chain of cubic Bezier segments, a reflected class
// (saved, loaded and edited in the explorer) that, while edited, draws itself
// and puts move manipulators on its nodes; with the evaluation of the curve,
// its resampling and re-centring. cSpline_Node is one node.
//
// Sections: cSpline_Node; cSpline (object and edit mode: cSpline.cpp,
// drawing: cSplineRender.cpp, evaluation: cSplineEval.cpp, rebuilding:
// cSplineResample.cpp).
#pragma once

#include "assets/cSegBezier.h"
#include "classengine/cClass.h"
#include "classengine/cTransform.h"
#include "foundation/cBounds.h"
#include "foundation/cMat4.h"
#include "foundation/cSphere.h"
#include "widgets/cWidget.h"

namespace orvex {

class cSplineWidget;

/*
================================================================================
cSpline_Node

An end point with its incoming and outgoing handles, in the spline's local
space. While edited it owns three move tools on widget layer 1: on CV0, on
EditEP (applied to the node by Render, so that the handles follow) and on
CV1. The registry may free them on its own (a freed layer, the end of the
run) and give their IDs to other widgets, so an ID counts only while it
names a move tool on its own handle (GetTool).
================================================================================
*/
class cSpline_Node : public cClass {
    ORVEX_CLASS(cSpline_Node)
    void CustomCtor() override;
    void CustomDtor() override;
    cStr ToString() override;

    // Makes the tools that are missing (the registry may have freed some).
    void CreateTools();
    void FreeTools();
    // Draws the handles and the label "EP<index + 1>" (none for a negative
    // index) through the matrix of the node's spline (its list's parent), and
    // keeps the handles in line while one of the tools is dragged.
    void Render(int index);
    // The same, labelled with the node's place in its list, looked up.
    void Render() { Render(PlaceInList()); }
    // The move tool registered under id while it still moves position, else null.
    static cMoveTool* GetTool(int id, const cVec3* position);

    cVec3 CV0, EP, CV1;
    // Not members:
    cVec3 EditEP;
    int ToolCV0, ToolEP, ToolCV1;  // widget IDs of the tools on CV0, EditEP and CV1; -1 when absent

private:
    // IndexOfThis, in constant time while the node's list keeps its order.
    int PlaceInList();
    int m_ListPlace = 0;  // the node's index when last looked up, checked before use
};

/*
================================================================================
cSpline

Edited while WidgetID is not -1: then the registry lists, on layer 0, a
stand-in that calls OnRender every frame (the registry deletes what it
lists, and the spline belongs to its owner). The segment cache is rebuilt by
FillCache: every frame while edited and after the nodes are rebuilt; queries
fill it when it is empty.
================================================================================
*/
class cSpline : public cClass, public cWidget {
    ORVEX_CLASS(cSpline)
public:
    // One cached segment: node i's EP and CV1, the next node's CV0 and EP.
    struct Segment {
        cSegBezier<cVec3> Bezier;
        float Time;    // spline time at the segment's end; 1 for the last
        cSphere Sphere;
        float Length;  // arc length from the spline's start to the segment's end
    };
    // A segment index and a Bezier parameter in it.
    struct Place {
        int Index;
        float T;
    };

    void CustomCtor() override;
    void CustomDtor() override;
    cStr ToString() override;
    void OnRender() override;

    // --- edit mode ---
    // The button: toggles edit mode.
    void Edit();
    void CreateTools();
    void FreeTools();
    // Hands the spline matrix and its inverse to every node tool.
    void UpdateParent();
    // Scale, then rotation, then translation of Transform: local to world.
    cMat4 GetMatrix() const;

    // --- evaluation (local space) ---
    void FillCache() const;
    void EnsureCache() const;
    float GetTotalLength() const;
    const cBounds& GetBounds() const;
    Place GetPlaceByTime(float t) const;
    Place GetPlaceByLength(float len) const;
    Place GetPlaceByLengthAccurate(float len) const;
    float GetTimeFromPlace(const Place& place) const;
    float GetLengthFromPlace(const Place& place) const;
    void GetSegmentTimeRange(int i, float* t0, float* t1) const;
    void GetSegmentLengthRange(int i, float* l0, float* l1) const;
    cVec3 GetValue(const Place& place) const;
    cVec3 GetValueByTime(float t) const;
    cVec3 GetValueByLength(float len) const;
    cVec3 GetDerivativeLocal(const Place& place) const;
    cVec3 GetDerivativeLocal(float t) const;
    // Per unit of spline time.
    cVec3 GetDerivativeGlobal(const Place& place) const;
    cVec3 GetDerivativeGlobal(float t) const;
    // Nearest point on the segments' chords (its parameter is not clamped).
    Place CalcClosestPointPlaceLinear(const cVec3& p) const;
    // Nearest point on the curve; tolerance is a squared length.
    Place CalcClosestPointPlaceAccurate(const cVec3& p, float tolerance) const;

    // --- rebuilding ---
    // One node per point, handles from the neighbours; fewer than two points
    // build an open spline.
    void SetFromPoints(const cVec3* points, int count);
    // Buttons, after the user confirms.
    void SetUniformSampled();
    void SetAdaptiveSampled();
    // Appends the pieces of bezier (spline times t0 to t1) that are flat
    // within maxErrSq, in curve order.
    static void SetAdaptiveSampled_RecursiveAdd(cList<Segment>* out, const cSegBezier<cVec3>& bezier, float t0,
                                                float t1, float maxErrSq);
    // The button: moves the transform to the centre of the end points with
    // scale 1 and no rotation, keeping the curve where it is.
    void CenterTransform();

    // Halvings adaptive resampling makes at most along one path; every piece
    // stays an exact part of the curve.
    static constexpr int AdaptiveMaxDepth = 16;
    // Squares OnRender draws at most per frame.
    static constexpr int MaxDrawnPoints = 10000;

    cTransform Transform;
    cClassList<cSpline_Node> Nodes;
    bool Closed;
    int SetUniformSampledNodeCount;
    float SetAdaptiveSampledMaxErrSq;
    // Not members:
    int WidgetID;
    mutable cList<Segment> Segments;
    mutable cBounds Bounds;

private:
    friend class cSplineWidget;
    // The plain values of one node while a node list is rebuilt.
    struct NodePoints {
        cVec3 CV0, EP, CV1;
    };
    void ReplaceNodes(const cList<NodePoints>& nodes);
    static void RecursiveAdd(cList<Segment>* out, const cSegBezier<cVec3>& bezier, float t0, float t1,
                             float maxErrSq, int depth);

    // A segment and the least squared distance its bounding sphere allows.
    struct Candidate {
        int Index;
        float LowerBound;
    };

    cSplineWidget* m_Widget = nullptr;      // the stand-in while edited
    mutable cList<Candidate> m_Candidates;  // scratch of the accurate closest point
    mutable int m_LastPlace = 0;            // segment the last time or length look-up found
};

}  // namespace orvex
