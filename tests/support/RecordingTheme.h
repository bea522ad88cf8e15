// A theme for tests with the standard pixel metrics that draws nothing and
// keeps a copy of every DrawArgs it is handed, so widget tests check what
// was asked to be drawn.
#pragma once

#include <vector>

#include "widgets/cTheme.h"

namespace orvex_test {

/*
================================================================================
RecordingTheme
================================================================================
*/
class RecordingTheme : public orvex::cTheme {
public:
    mutable std::vector<DrawArgs> Draws;

    RecordingTheme() { SetStandardMetrics(); }

    void Draw(const DrawArgs& args) const override { Draws.push_back(args); }
};

}  // namespace orvex_test
