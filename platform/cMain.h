// cMain: process-wide values the platform layer and the application share.
#pragma once

#include "foundation/cStr.h"

namespace orvex {

// The window title text given by the application; empty at start. The log
// dialog puts it in front of its mode in its own title.
extern cStr cMain_Title;

// The application's path callback, called once by the file layer's start-up
// with the program folder while source 0 serves it. It may set the log file
// and mount archives, and replaces the text by the data folder (relative
// names are taken against the program folder). A program that defines none
// keeps the program folder.
void cMain_OnInitPath(cStr* folder);

}  // namespace orvex
