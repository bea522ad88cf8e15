// Takes the queued input events in tests, and writes each as one short line
// so that a test can compare a whole sequence at once:
//   "key 93 down 10,20"  "key 39 up"  "move 3,4 d1,-2"  "char 'a'"  "char #54"
//   "wheel 96 +1 5,6"  "pen down 10,20 p0.50"  "pen! down ..." (eraser)
//   "touch 7 down 1,2"  "gesture2 move 125,125 d-25,25 a45.0 s0.50"
// Positions print as whole numbers when they are whole, else with 2 decimals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cInput.h"

namespace orvex_test {

// Every queued event, oldest first, taken with cInput::GetEvent.
std::vector<std::unique_ptr<orvex::cInputEvent>> TakeEvents();
std::string Describe(const orvex::cInputEvent& e);
// TakeEvents, described.
std::vector<std::string> TakeDescribed();

}  // namespace orvex_test
