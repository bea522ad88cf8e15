// The manipulators' settings globals (written by the explorer's tool bar,
// read by the objects that show tools), the record of the last drag for the
// middle-button repeat, and an object's hold on a tool it registered. Brings
// in the three tools.
#pragma once

#include <cstdint>

#include "explorer/cManipulatorBase.h"
#include "explorer/cMoveTool.h"
#include "explorer/cRotateTool.h"
#include "explorer/cScaleTool.h"

namespace orvex {

// Snap step for moves (units), rotations (degrees) and scale factors; 0 or
// less: no snapping.
extern float g_ManipulatorsSnap;
// 0 none, 1 move, 2 rotate, 3 scale, 4 universal (all three, each marked).
extern int g_ManipulatorsType;
// Local space when set, world space otherwise.
extern bool g_ManipulatorsLocal;

/*
================================================================================
cRepeatManipulator

The last drag, which a middle click repeats. At most one tool pointer is set:
a starting drag zeroes the record and fills its own pair, and a tool's
destructor zeroes it when it is the remembered one, so it never points to a
freed tool.
================================================================================
*/
struct cRepeatManipulator {
    cMoveTool* MoveTool;
    int MoveMode;  // cMoveTool::Mode::Enum
    cScaleTool* ScaleTool;
    int ScaleMode;  // cScaleTool::Mode::Enum
    cRotateTool* RotateTool;
    int RotateMode;  // cRotateTool::Mode::Enum
};
extern cRepeatManipulator g_RepeatManipulator;

// A tool's pair in the record, named by its two fields. ModeOf: the
// remembered mode when tool is the remembered one of its kind, else -1.
template <class Tool>
int cRepeatManipulator_ModeOf(const Tool* tool, Tool* cRepeatManipulator::*which, int cRepeatManipulator::*mode) {
    return g_RepeatManipulator.*which == tool ? g_RepeatManipulator.*mode : -1;
}
// Zeroes the record, then remembers tool and its running mode.
template <class Tool>
void cRepeatManipulator_Remember(Tool* tool, Tool* cRepeatManipulator::*which, int cRepeatManipulator::*mode) {
    g_RepeatManipulator = cRepeatManipulator();
    g_RepeatManipulator.*which = tool;
    g_RepeatManipulator.*mode = tool->Mode;
}
// Zeroes the record when tool is remembered (a tool being freed).
template <class Tool>
void cRepeatManipulator_Forget(const Tool* tool, Tool* cRepeatManipulator::*which) {
    if (g_RepeatManipulator.*which == tool) g_RepeatManipulator = cRepeatManipulator();
}

/*
================================================================================
cToolHandle

An object's hold on a tool it registered. The registry owns the tool and may
free it on its own (a freed layer, the end of the run), after which its slot
and even its address can be reused: the tool counts as present only while
its ID still names that same registration, told by the registry's serial.
================================================================================
*/
struct cToolHandle {
    int ID = -1;
    uint64_t Serial = 0;  // of the tool's registration; 0 when none

    // The tool when it is still registered under its ID, else null.
    cWidget* Get() const;
    // Registers tool on the manipulators' layer and holds it.
    void Set(cWidget* tool);
    // Frees the tool when it is still registered; always lets go of it.
    void Free();
};

}  // namespace orvex
