// cBsp: triangles (planes, split), building the tree and freeing it. The
// queries are in cBspQuery.cpp, the node dump in cBspFile.cpp.
#include "assets/cBsp.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "foundation/cLog.h"
#include "foundation/cMath.h"
#include "foundation/cPool.h"

namespace orvex {

cVec3 PlaneHit(const cVec3& a, const cVec3& b, const cPlane& plane) {
    cVec3 ab = b - a;
    return a - ab * (plane.SignedDistance(a) / plane.Normal.Dot(ab));
}

/*
================================================================================
cBsp::Triangle
================================================================================
*/
cPlane cBsp::Triangle::FacePlane(const cVec3& a, const cVec3& b, const cVec3& c) {
    cVec3 n = (b - a).Cross(c - a);
    if (n.LengthSq() < cMath::EpsilonSq) return cPlane(cVec3::Zero, 0);
    n.Normalize();
    return cPlane(n, -n.Dot(a));
}

void cBsp::Triangle::CalcPlanes() {
    Planes[0] = FacePlane(A, B, C);
    const cVec3& n = Planes[0].Normal;
    cVec3 ca = n.Cross(A - C);
    cVec3 ab = n.Cross(B - A);
    cVec3 bc = n.Cross(C - B);
    Planes[1] = cPlane(ca, -ca.Dot(A));
    Planes[2] = cPlane(ab, -ab.Dot(B));
    Planes[3] = cPlane(bc, -bc.Dot(C));
}

bool cBsp::Triangle::IsAbove(const cVec3& p) const {
    return Planes[1].SignedDistance(p) >= 0 && Planes[2].SignedDistance(p) >= 0 && Planes[3].SignedDistance(p) >= 0;
}

void cBsp::Triangle::Split(Triangle* out, int& frontCount, int& backCount, const cPlane& plane,
                           float epsilon) const {
    const cVec3* v[3] = {&A, &B, &C};
    float d[3];
    for (int i = 0; i < 3; i++) d[i] = plane.SignedDistance(*v[i]);
    frontCount = 0;
    backCount = 0;
    auto emit = [&](const cVec3& a, const cVec3& b, const cVec3& c) {
        Triangle& piece = out[frontCount + backCount];
        piece.A = a;
        piece.B = b;
        piece.C = c;
        piece.Value = Value;
        piece.CalcPlanes();
    };
    // The front run starts at the first front corner whose predecessor is not in front.
    int first = -1;
    for (int i = 0; i < 3 && first < 0; i++) {
        if (d[i] > epsilon && d[(i + 2) % 3] <= epsilon) first = i;
    }
    bool behind = d[0] < -epsilon || d[1] < -epsilon || d[2] < -epsilon;
    if (first < 0 || !behind) {
        // Not spanning: the triangle stays whole on its side.
        out[0] = *this;
        (behind ? backCount : frontCount) = 1;
        return;
    }
    int prev = (first + 2) % 3;
    cVec3 entry = PlaneHit(*v[prev], *v[first], plane);
    // Front fan around the entry point.
    int cur = first;
    int next;
    cVec3 exit = entry;
    for (;;) {
        next = (cur + 1) % 3;
        bool nextInFront = d[next] > epsilon;
        if (!nextInFront) exit = PlaneHit(*v[cur], *v[next], plane);
        emit(entry, *v[cur], nextInFront ? *v[next] : exit);
        frontCount++;
        if (!nextInFront) break;
        cur = next;
    }
    // Back fan around the exit point; a corner on the plane is the exit itself.
    cur = next;
    if (std::fabs(d[cur]) <= epsilon) cur = (cur + 1) % 3;
    for (;;) {
        next = (cur + 1) % 3;
        bool nextBehind = d[next] < -epsilon;
        emit(exit, *v[cur], nextBehind ? *v[next] : PlaneHit(*v[cur], *v[next], plane));
        backCount++;
        if (!nextBehind) break;
        cur = next;
    }
}

/*
================================================================================
cBsp: building and freeing
================================================================================
*/
namespace {

enum class Side { Front, Back, Spanning };

// Corners within epsilon of the plane count as on it; a triangle on the
// plane counts as in front.
Side Classify(const cBsp::Triangle& t, const cPlane& plane, float epsilon) {
    bool front = false;
    bool back = false;
    for (const cVec3* v : {&t.A, &t.B, &t.C}) {
        float d = plane.SignedDistance(*v);
        if (d > epsilon) {
            front = true;
        } else if (d < -epsilon) {
            back = true;
        }
    }
    if (front && back) return Side::Spanning;
    return back ? Side::Back : Side::Front;
}

// The first of the cheapest splitters: splitWeight per triangle it cuts,
// balanceWeight per triangle of imbalance between its sides.
int ChooseSplitter(const cBsp::Triangle* items, int count, int splitWeight, int balanceWeight, float epsilon) {
    int best = 0;
    int64_t bestCost = 0;
    for (int j = 0; j < count; j++) {
        int sides[3] = {0, 0, 0};
        for (int k = 0; k < count; k++) sides[int(Classify(items[k], items[j].Planes[0], epsilon))]++;
        int64_t cost = int64_t(splitWeight) * sides[int(Side::Spanning)] +
                       int64_t(balanceWeight) * std::llabs(int64_t(sides[int(Side::Front)]) - sides[int(Side::Back)]);
        if (j == 0 || cost < bestCost) {
            best = j;
            bestCost = cost;
        }
    }
    return best;
}

// Sorts the triangles other than items[skip] to the two sides of the plane,
// cutting those that span it.
void Partition(const cBsp::Triangle* items, int count, int skip, const cPlane& plane, float epsilon,
               cList<cBsp::Triangle>* front, cList<cBsp::Triangle>* back) {
    cBsp::Triangle pieces[3];
    for (int k = 0; k < count; k++) {
        if (k == skip) continue;
        switch (Classify(items[k], plane, epsilon)) {
            case Side::Front: front->Add(items[k]); break;
            case Side::Back: back->Add(items[k]); break;
            case Side::Spanning: {
                int frontCount, backCount;
                items[k].Split(pieces, frontCount, backCount, plane, epsilon);
                front->AddRange(pieces, frontCount);
                back->AddRange(pieces + frontCount, backCount);
                break;
            }
        }
    }
}

// A subtree still to build: where it hangs and its triangles, which lie at
// the end of the shared pending list (the last job's always last).
struct BuildJob {
    cBsp::Node** Slot;
    int Start;
    int Count;
};

void PushJob(cBsp::Node** slot, const cList<cBsp::Triangle>& triangles, cList<BuildJob>* jobs,
             cList<cBsp::Triangle>* pending) {
    if (triangles.IsEmpty()) return;
    jobs->Add(BuildJob{slot, pending->Count(), triangles.Count()});
    pending->AddRange(triangles.Ptr(), triangles.Count());
}

}  // namespace

cBsp::Node* cBsp::NewNode(const Triangle& triangle) {
    void* block = cPool::Alloc(sizeof(Node));
    if (!block) return nullptr;
    Node* node = new (block) Node;
    static_cast<Triangle&>(*node) = triangle;
    node->Back = nullptr;
    node->Front = nullptr;
    return node;
}

void cBsp::AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int value) {
    Triangle t;
    t.A = a;
    t.B = b;
    t.C = c;
    t.Value = value;
    t.CalcPlanes();
    Triangles.Add(t);
}

void cBsp::Build(int splitWeight, int balanceWeight, float epsilon) {
    FreeTree();
    m_MemoryRefused = false;
    if (Triangles.IsEmpty()) return;
    int splitter = ChooseSplitter(Triangles.Ptr(), Triangles.Count(), splitWeight, balanceWeight, epsilon);
    const Triangle rootTriangle = Triangles[splitter];
    Root = NewNode(rootTriangle);
    if (Root) {
        Triangles.RemoveAt(splitter);
        if (BuildBelowRoot(splitWeight, balanceWeight, epsilon)) return;
        FreeTree();
        // Back where it was: the list kept its capacity, so this takes no memory.
        Triangles.Insert(splitter, rootTriangle);
    }
    m_MemoryRefused = true;
    cLog::Warning("cBsp: Out of memory for the nodes of a tree of %d triangles; the tree is left empty.",
                  Triangles.Count());
}

bool cBsp::BuildBelowRoot(int splitWeight, int balanceWeight, float epsilon) {
    cList<Triangle> front, back;
    Partition(Triangles.Ptr(), Triangles.Count(), -1, Root->Planes[0], epsilon, &front, &back);

    cList<BuildJob> jobs;
    cList<Triangle> pending;
    PushJob(&Root->Back, back, &jobs, &pending);
    PushJob(&Root->Front, front, &jobs, &pending);
    while (!jobs.IsEmpty()) {
        BuildJob job = PopLast(&jobs);
        const Triangle* items = pending.Ptr() + job.Start;
        int splitter = ChooseSplitter(items, job.Count, splitWeight, balanceWeight, epsilon);
        Node* node = NewNode(items[splitter]);
        if (!node) return false;
        *job.Slot = node;
        front.Clear();
        back.Clear();
        Partition(items, job.Count, splitter, node->Planes[0], epsilon, &front, &back);
        pending.SetCount(job.Start);
        PushJob(&node->Back, back, &jobs, &pending);
        PushJob(&node->Front, front, &jobs, &pending);
    }
    return true;
}

void cBsp::FreeTree() {
    ForEachNode(Root, [](Node* node) { cPool::Free(reinterpret_cast<unsigned char*>(node), sizeof(Node)); });
    Root = nullptr;
}

void cBsp::Free() {
    FreeTree();
    Triangles.Clear();
}

}  // namespace orvex
