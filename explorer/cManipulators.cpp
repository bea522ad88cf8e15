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

// After the registry's lists are gone (objects destroyed late at exit)
// every ID reads as empty, with serial 0.
cWidget* cToolHandle::Get() const {
    if (Serial == 0 || cWidgets::GetWidgetSerial(ID) != Serial) return nullptr;
    return cWidgets::GetWidget(ID);
}

void cToolHandle::Set(cWidget* tool) {
    ID = cWidgets::AddWidget(tool, ToolLayer);
    Serial = cWidgets::GetWidgetSerial(ID);
    if (ID < 0) delete tool;  // a full layer refused it; nobody else owns it
}

void cToolHandle::Free() {
    if (Get()) cWidgets::FreeWidget(ID, true);
    ID = -1;
    Serial = 0;
}

}  // namespace orvex
