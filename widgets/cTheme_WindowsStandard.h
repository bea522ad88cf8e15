// cTheme_WindowsStandard: the fixed-pixel theme of grey 3-D bevels, pixel
// glyphs, a caption gradient, dithered scroll tracks and instant state
// changes. Used for the bevelled look of the class explorer and by every free
// drop-down list.
#pragma once

#include "widgets/cTheme.h"

namespace orvex {

/*
================================================================================
cTheme_WindowsStandard

Metrics in cTheme_WindowsStandard.cpp, drawing in cTheme_WindowsStandardDraw.cpp.
================================================================================
*/
class cTheme_WindowsStandard : public cTheme {
public:
    // Sets the fixed pixel metrics and looks up "Tahoma 8", "Tahoma B8" and
    // the tool-bar icon atlas; a missing one stays -1.
    cTheme_WindowsStandard();

    void Draw(const DrawArgs& args) const override;
};

}  // namespace orvex
