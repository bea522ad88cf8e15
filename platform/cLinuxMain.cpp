#include "platform/cLinuxMain.h"

namespace orvex {

GtkWidget* cLinuxMain_Window = nullptr;

GtkWidget* cLinuxMain_GetWindow() { return cLinuxMain_Window; }

void cLinuxMain_UnfullScreen() {}

void cLinuxMain_RepeatedClear() {}

}  // namespace orvex
