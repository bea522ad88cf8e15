// cBsp: the segment query, the gathers and the transform, each walking the
// tree with a stack of its own.
#include "assets/cBsp.h"

namespace orvex {

namespace {

bool IsZeroPlane(const cPlane& plane) { return plane.Normal == cVec3::Zero; }

}  // namespace

/*
================================================================================
cBsp: queries
================================================================================
*/
bool cBsp::Intersects(const cVec3& start, const cVec3& end, cVec3* point, const Triangle** triangle) const {
    if (!Root) return false;
    const cVec3 dir = end - start;
    // A node is visited twice: first to search the side of the start, then
    // (NearDone) to test its own triangle and go on to the far side.
    struct Visit {
        const Node* N;
        bool NearDone;
    };
    cList<Visit> stack;
    stack.Add(Visit{Root, false});
    while (!stack.IsEmpty()) {
        Visit visit = PopLast(&stack);
        const Node* node = visit.N;
        const cPlane& face = node->Planes[0];
        float dS = face.SignedDistance(start);
        bool startInFront = dS > 0;  // a start on the plane counts as behind
        const Node* nearSide = startInFront ? node->Front : node->Back;
        const Node* farSide = startInFront ? node->Back : node->Front;
        if (!visit.NearDone) {
            stack.Add(Visit{node, true});
            if (nearSide) stack.Add(Visit{nearSide, false});
            continue;
        }
        // A triangle without area has nothing to hit and no side to rule out:
        // its plane is zero everywhere, which would hide the front subtree.
        if (IsZeroPlane(face)) {
            if (farSide) stack.Add(Visit{farSide, false});
            continue;
        }
        float dE = face.SignedDistance(end);
        bool crosses = startInFront ? dE < 0 : dE > 0;
        if (!crosses) continue;
        cVec3 hit = start - dir * (dS / face.Normal.Dot(dir));
        if (node->IsAbove(hit)) {
            if (point) *point = hit;
            if (triangle) *triangle = node;
            return true;
        }
        if (farSide) stack.Add(Visit{farSide, false});
    }
    return false;
}

void cBsp::GetTrianglesWithinRadius(const cVec3& centre, float radius, cList<Triangle>* out) const {
    out->Clear();
    if (!Root) return;
    cList<const Node*> stack;
    stack.Add(Root);
    while (!stack.IsEmpty()) {
        const Node* node = PopLast(&stack);
        float d = node->Planes[0].SignedDistance(centre);
        if (std::fabs(d) < radius) out->Add(*node);
        // Pushed back first, so the whole front subtree comes before it.
        if (d < radius && node->Back) stack.Add(node->Back);
        if (d > -radius && node->Front) stack.Add(node->Front);
    }
}

void cBsp::GetAllTriangles(cList<Triangle>* out) const {
    out->Clear();
    ForEachNode(static_cast<const Node*>(Root), [out](const Node* node) { out->Add(*node); });
}

void cBsp::Transform(const cMat4& m) {
    ForEachNode(Root, [&m](Node* node) {
        cVec3 corners[3] = {node->A, node->B, node->C};
        cVec3::TransformCoordinate(corners, 3, m);
        node->A = corners[0];
        node->B = corners[1];
        node->C = corners[2];
        node->CalcPlanes();
    });
}

}  // namespace orvex
