/*
 * Ties the move manipulator's life to g_ManipulatorsType: Show raises type 0 to 1 and creates the
 * tool, and OnProcess frees it once the type returns to 0.
 */
#include "classengine/cPosition.h"

namespace orvex {

void cPosition::RegisterMemberList() {
    Member(&Position, "Position");
    ORVEX_BUTTON(cPosition, Show);
}

void cPosition::CustomCtor() { MoveTool = cToolHandle(); }

void cPosition::CustomDtor() { FreeTools(); }

void cPosition::OnProcess() {
    if (g_ManipulatorsType == 0 && MoveTool.Get()) FreeTools();
}

void cPosition::Show() {
    if (g_ManipulatorsType == 0) g_ManipulatorsType = 1;
    CreateTools();
}

void cPosition::CreateTools() {
    if (g_ManipulatorsType == 0) {
        FreeTools();
        return;
    }
    // Only one tool is kept, editing Position in place.
    if (!MoveTool.Get()) MoveTool.Set(new cMoveTool(&Position));
}

void cPosition::FreeTools() { MoveTool.Free(); }

}  // namespace orvex
