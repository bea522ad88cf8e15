// cBsp: a binary space partitioning tree over triangles, one triangle per
// node. It answers the nearest hit of a segment and gathers the triangles
// whose planes pass near a point; the collision mesh builds one for its
// candidate search.
#pragma once

#include "foundation/cList.h"
#include "foundation/cMat4.h"
#include "foundation/cPlane.h"
#include "foundation/cVec3.h"

namespace orvex {

class cFile;

// The point where the line through a and b meets the plane; the caller keeps
// the line off parallel.
cVec3 PlaneHit(const cVec3& a, const cVec3& b, const cPlane& plane);

/*
================================================================================
cBsp

Triangles collected by AddTriangle become a tree with Build. Every tree walk
keeps its own stack in a list, so a tree as deep as its input (parallel or
zero-area triangles, a crafted dump) builds, saves, loads, answers and frees
without deep recursion. Nodes come from the small-block pool.
================================================================================
*/
class cBsp {
public:
    /*
    ============================================================================
    cBsp::Triangle

    Planes[0] is the face plane (all zero for a triangle without area);
    Planes[1..3] are the edge planes of C→A, A→B and B→C, their normals
    pointing into the triangle and as long as the edge.
    ============================================================================
    */
    struct Triangle {
        cVec3 A, B, C;
        int Value;  // the caller's tag, copied into split pieces
        cPlane Planes[4];

        void CalcPlanes();
        // The unit normal of (b - a) × (c - a) with D = -(normal·a); all zero
        // when the cross product is shorter than cMath::EpsilonSq squared.
        static cPlane FacePlane(const cVec3& a, const cVec3& b, const cVec3& c);
        // Cuts a triangle that has corners on both sides of the plane: front
        // pieces first, then back pieces, at most three in all, each with the
        // parent's winding and Value. A triangle that does not span the plane
        // comes back whole as one piece of its side.
        void Split(Triangle* out, int& frontCount, int& backCount, const cPlane& plane, float epsilon) const;
        // True when p lies on the inner side (>= 0) of all three edge planes.
        bool IsAbove(const cVec3& p) const;
    };

    // A node: its triangle, then the subtrees behind and in front of (or on)
    // its face plane.
    struct Node : Triangle {
        Node* Back;
        Node* Front;
    };

    Node* Root = nullptr;
    cList<Triangle> Triangles;  // the input of the next Build

    cBsp() = default;
    ~cBsp() { Free(); }
    // The tree owns its nodes: no shallow copies.
    cBsp(const cBsp&) = delete;
    cBsp& operator=(const cBsp&) = delete;

    void AddTriangle(const cVec3& a, const cVec3& b, const cVec3& c, int value);
    // Replaces the tree with one built from Triangles; the root's splitter is
    // taken out of Triangles, the rest stays. When a node's memory is refused
    // it warns, leaves the tree empty and Triangles whole, and MemoryRefused
    // says so.
    void Build(int splitWeight, int balanceWeight, float epsilon);
    // Frees the tree and empties Triangles (keeping its storage).
    void Free();

    // Nearest hit of the segment from start; the point and the hit node's
    // triangle are written through the pointers that are not null.
    bool Intersects(const cVec3& start, const cVec3& end, cVec3* point, const Triangle** triangle) const;
    // Empties out, then adds every triangle whose face plane passes strictly
    // within radius of centre (in the tree's order: node, front, back).
    void GetTrianglesWithinRadius(const cVec3& centre, float radius, cList<Triangle>* out) const;
    void GetAllTriangles(cList<Triangle>* out) const;
    // Maps every node's corners as points through m and recomputes the
    // planes; Triangles is left as it is.
    void Transform(const cMat4& m);

    // The node dump: 41 bytes a node in pre-order (corners, Value, a mask of
    // the subtrees that follow: bit 0 back, bit 1 front). Save inserts it at
    // the file's position and returns false, writing nothing, when it would
    // not fit in a file.
    bool Save(cFile* file) const;
    // Frees the tree and Triangles, then reads a dump from the position;
    // false when the data ends early, the complete nodes read so far then
    // staying in the tree for the caller to free, and false, the tree freed,
    // when a node's memory is refused (MemoryRefused tells the two apart).
    bool Load(const cFile& file);
    // Whether the last Build or Load stopped because memory for a node was
    // refused, rather than for its input.
    bool MemoryRefused() const { return m_MemoryRefused; }

    static constexpr int RecordSize = 41;

private:
    bool m_MemoryRefused = false;

    // Null when the pool refuses the node's block.
    static Node* NewNode(const Triangle& triangle);
    // Build's work past the root: false when a node is refused.
    bool BuildBelowRoot(int splitWeight, int balanceWeight, float epsilon);
    // Returns every node to the pool; Triangles stays.
    void FreeTree();
    // Calls fn on every node, each before its front subtree and that before
    // its back subtree; fn may free the node it is given.
    template <class NodeT, class Fn>
    static void ForEachNode(NodeT* root, Fn fn) {
        if (!root) return;
        cList<NodeT*> stack;
        stack.Add(root);
        while (!stack.IsEmpty()) {
            NodeT* node = PopLast(&stack);
            if (node->Back) stack.Add(node->Back);
            if (node->Front) stack.Add(node->Front);
            fn(node);
        }
    }
    // The walks' stacks are lists; this takes their top.
    template <class T>
    static T PopLast(cList<T>* stack) {
        T last = stack->Last();
        stack->RemoveAt(stack->Count() - 1);
        return last;
    }
};

}  // namespace orvex
