#include "explorer/cManipulators.h"

#include "widgets/cWidgets.h"

namespace orvex {

float g_ManipulatorsSnap = 0;
int g_ManipulatorsType = 0;
bool g_ManipulatorsLocal = false;
cRepeatManipulator g_RepeatManipulator = {};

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
