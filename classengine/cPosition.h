// cPosition: a reflected point that, on request, shows a move manipulator
// editing it in the 3D view.
#pragma once

#include "classengine/cClass.h"
#include "explorer/cManipulators.h"

namespace orvex {

/*
================================================================================
cPosition

Idle until Show; shown while its move tool exists, which every manipulator
type but 0 keeps.
================================================================================
*/
class cPosition : public cClass {
    ORVEX_CLASS(cPosition)
    void CustomCtor() override;
    void CustomDtor() override;
    void OnProcess() override;

    // The button: sets the type to move when it is none, then adds the move tool.
    void Show();
    // The move tool while the type is not 0; none at 0.
    void CreateTools();
    void FreeTools();

    cVec3 Position;
    cToolHandle MoveTool;  // not a member
};

}  // namespace orvex
