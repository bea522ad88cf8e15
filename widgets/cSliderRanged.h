// cSliderRanged: a value edit, a minimum edit, a maximum edit and a slider
// one row below, for a value whose range the user edits too; the range
// edits are linked so the minimum stays below the maximum.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

class cEdit;
class cSlider;

/*
================================================================================
cSliderRanged

A plain window owning its four children (value edit, minimum edit, maximum
edit, slider), constructed with this window's parent as theirs so their
notifications reach it directly.
================================================================================
*/
class cSliderRanged : public cWnd {
public:
    cRect RelBounds;

    // Pos and Align are set afterwards by the owner, who adds the control
    // with parent->AddChild.
    cSliderRanged(cWnd* parent, int* value, int* min, int* max, const char* caption, bool visible, bool enabled);
    cSliderRanged(cWnd* parent, float* value, float* min, float* max, const char* caption, bool visible,
                  bool enabled);
    ~cSliderRanged() override;

    void OnRender() override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;

    cEdit* GetValueEdit() const;
    cEdit* GetMinEdit() const;
    cEdit* GetMaxEdit() const;
    cSlider* GetSlider() const;

private:
    void LinkRange();
};

}  // namespace orvex
