#include "widgets/cSplash.h"

namespace orvex {

// No splash window is ever created yet, so there is nothing to destroy.
void cSplash::DestroyNow() {}
void cSplash::DestroyLater() {}
GtkWidget* cSplash::GetWindow() { return nullptr; }

}  // namespace orvex
