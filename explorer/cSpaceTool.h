// cSpaceTool: what the move and rotate tools add to the shared protocol: the
// edited orientation and position, the space they work in (a change asked
// for during a drag waits for its end) and the inverse parent transform.
#pragma once

#include "explorer/cManipulatorBase.h"
#include "foundation/cAngles.h"

namespace orvex {

/*
================================================================================
cSpaceTool
================================================================================
*/
class cSpaceTool : public cManipulatorBase {
public:
    cAngles* Angles = nullptr;  // the edited orientation; null for a bare position
    cVec3* Position = nullptr;  // in the parent's space
    int Space = cSpace::World;           // cSpace::Enum in use
    int RequestedSpace = cSpace::World;  // becomes Space when no drag runs
    cMat4 ParentInverse = cMat4::Identity;

    // Records the request; it takes effect now when no drag runs, else when
    // the drag ends. The move tool on a bare position ignores it.
    virtual void SetSpace(cSpace::Enum space);
    // Stores the matrix and its inverse (identity when it has none).
    void SetParent(const cMat4& parent);
    void SetParent(const cMat4& parent, const cMat4& parentInverse) {
        Parent = parent;
        ParentInverse = parentInverse;
    }

protected:
    void OnDragEnd() override { Space = RequestedSpace; }
};

}  // namespace orvex
