#include "explorer/cManipulators.h"

#include "widgets/cWidgets.h"

namespace orvex {

int g_ManipulatorsType = 0;
bool g_ManipulatorsLocal = false;

/* ==== cSpaceTool ==== */

cSpaceTool::cSpaceTool(cAngles* rotation, cVec3* position, cSpace::Enum space)
    : Rotation(rotation), Position(position), Space(space), Parent(cMat4::Identity),
      InverseParent(cMat4::Identity), Universal(false) {}

/* ==== cScaleTool ==== */

cScaleTool::cScaleTool(cVec3* scale, cAngles* rotation, cVec3* position)
    : Scale(scale), Rotation(rotation), Position(position), Parent(cMat4::Identity), Universal(false) {}

/* ==== cToolHandle ==== */

// Manipulators live on widget layer 1.
static constexpr int ToolLayer = 1;

cWidget* cToolHandle::Get() const {
    // After the registry's lists are gone (objects destroyed late at exit)
    // every ID reads as empty.
    if (!Tool || ID < 0) return nullptr;
    return cWidgets::GetWidget(ID) == Tool ? Tool : nullptr;
}

void cToolHandle::Set(cWidget* tool) {
    ID = cWidgets::AddWidget(tool, ToolLayer);
    Tool = ID >= 0 ? tool : nullptr;
    if (ID < 0) delete tool;  // a full layer refused it; nobody else owns it
}

void cToolHandle::Free() {
    if (Get()) cWidgets::FreeWidget(ID, true);
    Tool = nullptr;
    ID = -1;
}

}  // namespace orvex
