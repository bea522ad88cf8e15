// cMain: process-wide values the platform layer and the application share.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

// The window title text given by the application; empty at start. The log
// dialog puts it in front of its mode in its own title.
extern cStr cMain_Title;

}  // namespace orvex
