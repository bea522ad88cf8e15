// cTransform: a reflected scale-rotation-translation that, on request, shows
// the move, rotate and scale manipulators editing its own members, following
// the tool bar's choice every frame.
#pragma once

#include "classengine/cClass.h"
#include "explorer/cManipulators.h"

namespace orvex {

/*
================================================================================
cTransform

Idle (no tools) until Show; shown while at least one tool exists, when
OnProcess brings the tools in line with g_ManipulatorsType and
g_ManipulatorsLocal every frame; idle again at type 0.
================================================================================
*/
class cTransform : public cClass {
    ORVEX_CLASS(cTransform)
    void CustomCtor() override;
    void CustomDtor() override;
    void OnProcess() override;

    // The button: sets the type to move when it is none, then CreateTools.
    void Show();
    // Makes the tools the type wants, frees the others and configures them.
    void CreateTools();
    // Frees the move, the rotate and the scale tool, in that order.
    void FreeTools();
    // The transform of the space the object lives in; an inverse that does
    // not exist is taken as identity.
    void SetParentTransform(const cMat4& parent);

    cVec3 Scale;
    cAngles Rotate;  // degrees
    cVec3 Translate;
    // Not members:
    cToolHandle ScaleTool, RotateTool, MoveTool;
    cMat4 ParentTransform, InverseParentTransform;
};

}  // namespace orvex
