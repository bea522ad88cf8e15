// Building splines node by node for the spline tests.
#pragma once

#include <initializer_list>

#include "assets/cSpline.h"

namespace orvex_test {

struct NodeValues {
    orvex::cVec3 CV0, EP, CV1;
};

// Replaces the spline's nodes by nodes of the given values.
inline void SetNodes(orvex::cSpline* spline, std::initializer_list<NodeValues> nodes, bool closed = false) {
    spline->Nodes.RemoveAt(0, spline->Nodes.Count());
    for (const NodeValues& values : nodes) {
        orvex::cSpline_Node* node = new orvex::cSpline_Node;
        node->CV0 = values.CV0;
        node->EP = values.EP;
        node->CV1 = values.CV1;
        spline->Nodes.Add(node);
    }
    spline->Closed = closed;
    spline->Segments.Clear();
}

// A straight node at ep whose handles lie along d, one on each side.
inline NodeValues Straight(const orvex::cVec3& ep, const orvex::cVec3& d) { return {ep - d, ep, ep + d}; }

}  // namespace orvex_test
