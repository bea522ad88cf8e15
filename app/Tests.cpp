// The test registry; no tests are registered yet.
#include "app/Tests.h"

namespace orvex {

void Tests_OnInit() {}

void Tests_OnRender() {}

bool Tests_OnClick() { return false; }

}  // namespace orvex
