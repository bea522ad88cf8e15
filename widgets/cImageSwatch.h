// cImageSwatch: a rectangle showing the texture whose renderer ID a caller's
// int holds (-1 none), sized to the texture's aspect, with a caption left
// of it. It takes no input.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cImageSwatch

A texture with alpha gets the theme's alpha size (room for the picture on
a checker and its alpha); the texture's height over width sets the other
side, no lower than an edit's height. Anchors like cColorSwatch.
================================================================================
*/
class cImageSwatch : public cWnd {
public:
    cStr Caption;
    int* Texture;  // renderer texture ID, the caller's; -1 none
    cRect RelBounds;
    cRect SwatchRel;
    cRect CaptionRel;   // empty without a caption
    cRect CaptionRect;  // absolute, rounded

    // The owner adds the swatch with parent->AddChild.
    cImageSwatch(cWnd* parent, int* texture, const char* caption, float x, float y, int align, bool visible,
                 bool enabled);
    ~cImageSwatch() override;

    bool OnButtonDown(int key) override;
    void OnRender() override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;

    // The swatch's width and height in whole pixels for the current texture.
    cVec2 SwatchSize() const;
};

}  // namespace orvex
