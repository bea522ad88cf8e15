// cColorSwatch: a rectangle filled with the colour of four caller-owned
// floats (red, green, blue, alpha) read every frame, with a caption left of
// it. It takes no input.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cColorSwatch

Anchors at the parent content's point of its own anchor code (Align), not
at the content's upper left corner as the other controls do.
================================================================================
*/
class cColorSwatch : public cWnd {
public:
    cStr Caption;
    const float* Color;  // four floats, the caller's
    cRect RelBounds;
    cRect SwatchRel;
    cRect CaptionRel;   // empty without a caption
    cRect CaptionRect;  // absolute, rounded

    // The owner adds the swatch with parent->AddChild.
    cColorSwatch(cWnd* parent, const float* color, const char* caption, float x, float y, int align, bool visible,
                 bool enabled);
    ~cColorSwatch() override;

    bool OnButtonDown(int key) override;
    void OnRender() override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;
};

}  // namespace orvex
