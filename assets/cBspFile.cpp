// cBsp: the node dump, one 41-byte record a node in pre-order (the node, its
// back subtree, its front subtree). Planes are not stored; reading
// recomputes them from the corners.
#include <cstdint>
#include <cstring>

#include "assets/cBsp.h"
#include "foundation/cBytes.h"
#include "foundation/cFile.h"

namespace orvex {

namespace {

constexpr unsigned char HasBack = 1;
constexpr unsigned char HasFront = 2;

void PutFloat(unsigned char* p, float v) {
    uint32_t bits;
    memcpy(&bits, &v, 4);
    cBytes::PutU32(p, bits);
}

float GetFloat(const unsigned char* p) {
    uint32_t bits = cBytes::GetU32(p);
    float v;
    memcpy(&v, &bits, 4);
    return v;
}

void PutRecord(unsigned char* p, const cBsp::Node& node) {
    const cVec3* corners[3] = {&node.A, &node.B, &node.C};
    for (int i = 0; i < 3; i++) {
        for (int axis = 0; axis < 3; axis++) PutFloat(p + 12 * i + 4 * axis, (*corners[i])[axis]);
    }
    cBytes::PutU32(p + 36, uint32_t(node.Value));
    p[40] = (node.Back ? HasBack : 0) | (node.Front ? HasFront : 0);
}

// The record's triangle with its planes; the mask is left to the caller.
cBsp::Triangle GetRecord(const unsigned char* p) {
    cBsp::Triangle t;
    cVec3* corners[3] = {&t.A, &t.B, &t.C};
    for (int i = 0; i < 3; i++) {
        for (int axis = 0; axis < 3; axis++) (*corners[i])[axis] = GetFloat(p + 12 * i + 4 * axis);
    }
    t.Value = int32_t(cBytes::GetU32(p + 36));
    t.CalcPlanes();
    return t;
}

}  // namespace

/*
================================================================================
cBsp: node dump
================================================================================
*/
bool cBsp::Save(cFile* file) const {
    if (!Root) return true;
    cList<unsigned char> bytes;
    cList<const Node*> stack;
    stack.Add(Root);
    while (!stack.IsEmpty()) {
        const Node* node = PopLast(&stack);
        if (bytes.Count() > INT32_MAX - RecordSize) return false;
        int at = bytes.Count();
        bytes.SetCount(at + RecordSize);
        PutRecord(bytes.Ptr() + at, *node);
        // Front pushed first, so the whole back subtree is written before it.
        if (node->Front) stack.Add(node->Front);
        if (node->Back) stack.Add(node->Back);
    }
    if (!file->CanGrowBy(bytes.Count())) return false;
    file->WriteBytes(bytes.Ptr(), bytes.Count());
    return true;
}

bool cBsp::Load(const cFile& file) {
    Free();
    m_MemoryRefused = false;
    // Where the next record hangs, in the order the records come; every node
    // costs 41 bytes, so the nodes stay bounded by the bytes present.
    cList<Node**> slots;
    slots.Add(&Root);
    unsigned char record[RecordSize];
    while (!slots.IsEmpty()) {
        Node** slot = PopLast(&slots);
        if (file.BytesLeft() < RecordSize) return false;
        file.ReadBytes(record, RecordSize);
        Node* node = NewNode(GetRecord(record));
        if (!node) {
            FreeTree();
            m_MemoryRefused = true;
            return false;
        }
        *slot = node;
        unsigned char mask = record[40];
        if (mask & HasFront) slots.Add(&node->Front);
        if (mask & HasBack) slots.Add(&node->Back);
    }
    return true;
}

}  // namespace orvex
