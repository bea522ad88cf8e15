// The move, rotate and scale manipulators that reflected objects attach to
// their own members, and the tool-bar globals that choose which are shown.
// So far the tools only keep what they are given; dragging comes with the
// 3D view.
#pragma once

#include "foundation/cAngles.h"
#include "foundation/cMat4.h"
#include "foundation/cVec3.h"
#include "widgets/cWidget.h"

namespace orvex {

// The space a tool works in; the values are those of g_ManipulatorsLocal.
struct cSpace {
    enum Enum { World = 0, Local = 1 };
};

// 0 none, 1 move, 2 rotate, 3 scale, 4 universal (all three, each marked).
extern int g_ManipulatorsType;
// Local space when set, world space otherwise.
extern bool g_ManipulatorsLocal;

/*
================================================================================
cSpaceTool

What the move and rotate tools share: the edited rotation and position, the
space they work in and the transform of the space the object lives in.
================================================================================
*/
class cSpaceTool : public cWidget {
public:
    cSpaceTool(cAngles* rotation, cVec3* position, cSpace::Enum space);

    void SetSpace(cSpace::Enum space) { Space = space; }
    void SetParent(const cMat4& parent, const cMat4& inverseParent) {
        Parent = parent;
        InverseParent = inverseParent;
    }

    cAngles* Rotation;  // null for a point
    cVec3* Position;
    cSpace::Enum Space;
    cMat4 Parent, InverseParent;
    bool Universal;
};

/* ==== cMoveTool ==== */
class cMoveTool : public cSpaceTool {
public:
    // Moves a point.
    explicit cMoveTool(cVec3* position) : cSpaceTool(nullptr, position, cSpace::World) {}
    // Moves the object of a rotation and position.
    cMoveTool(cAngles* rotation, cVec3* position, cSpace::Enum space) : cSpaceTool(rotation, position, space) {}
};

/* ==== cRotateTool ==== */
class cRotateTool : public cSpaceTool {
public:
    cRotateTool(cAngles* rotation, cVec3* position, cSpace::Enum space) : cSpaceTool(rotation, position, space) {}
};

/*
================================================================================
cScaleTool
================================================================================
*/
class cScaleTool : public cWidget {
public:
    cScaleTool(cVec3* scale, cAngles* rotation, cVec3* position);

    void SetParent(const cMat4& parent) { Parent = parent; }

    cVec3* Scale;
    cAngles* Rotation;
    cVec3* Position;
    cMat4 Parent;
    bool Universal;
};

/*
================================================================================
cToolHandle

An object's hold on a tool it registered. The registry owns the tool and may
free it on its own (a freed layer, the end of the run), after which its slot
and even its address can be reused: the tool counts as present only while
its ID still names that same widget.
================================================================================
*/
struct cToolHandle {
    cWidget* Tool = nullptr;
    int ID = -1;

    // The tool when it is still registered under its ID, else null.
    cWidget* Get() const;
    // Registers tool on the manipulators' layer and holds it.
    void Set(cWidget* tool);
    // Frees the tool when it is still registered; always lets go of it.
    void Free();
};

}  // namespace orvex
