// cEditSlider: an edit box and a slider side by side, bound to the same
// int or float and clamped to the same caller-owned range.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

class cEdit;
class cSlider;

/*
================================================================================
cEditSlider

A plain window owning its two children (edit, then slider). They are
constructed with this window's parent as theirs, so their notifications go
straight to it; this window places them and draws nothing.
================================================================================
*/
class cEditSlider : public cWnd {
public:
    cRect RelBounds;

    // Pos and Align are set afterwards by the owner, who adds the control
    // with parent->AddChild.
    cEditSlider(cWnd* parent, int* value, const int* min, const int* max, const char* caption, bool visible,
                bool enabled);
    cEditSlider(cWnd* parent, float* value, const float* min, const float* max, const char* caption, bool visible,
                bool enabled);
    ~cEditSlider() override;

    void OnRender() override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;

    cEdit* GetEdit() const;
    cSlider* GetSlider() const;
};

}  // namespace orvex
