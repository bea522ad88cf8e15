// cTheme_Fragile: the soft theme whose metrics are scaled from the size of its
// fonts, drawn with radial-gradient capsules, circles and corners, with
// animated state changes and growing controls.
#pragma once

#include "widgets/cTheme.h"

namespace orvex {

/*
================================================================================
cTheme_Fragile

Metrics in cTheme_FragileMetrics.cpp, drawing in cTheme_FragileDraw.cpp.
Without "Calibri 11" or "Calibri 16" the theme keeps the base record's values
(sizes and rates 0) and Scale stays 1.
================================================================================
*/
class cTheme_Fragile : public cTheme {
public:
    float Scale = 1;  // S: line height of "Calibri 16" over that of "Calibri 11"

    cTheme_Fragile();

    // floor(k * Scale + 0.5): every scaled metric is a whole pixel.
    float R(float k) const;

    void Draw(const DrawArgs& args) const override;
};

}  // namespace orvex
