/*
 * Applies a requested space at once when no drag runs, and keeps the parent matrix with an inverse
 * that falls back to identity.
 */
#include "explorer/cSpaceTool.h"

namespace orvex {

/* ==== cSpaceTool ==== */

void cSpaceTool::SetSpace(cSpace::Enum space) {
    RequestedSpace = space;
    if (Mode == 0) Space = space;
}

void cSpaceTool::SetParent(const cMat4& parent) {
    Parent = parent;
    if (!cMat4::Invert(parent, &ParentInverse)) ParentInverse = cMat4::Identity;
}

}  // namespace orvex
