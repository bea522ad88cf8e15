// cCheckBox: a box with a caption that toggles a caller's bool and sends
// CheckBoxToggled to its parent.
#pragma once

#include "foundation/cMat4.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cCheckBox

A toggle completes when the press that took the capture is released: the
left button over the box grown to HotGrowth (HitRect), a key anywhere. The
drawn check state follows the bool, whoever changes it.
================================================================================
*/
class cCheckBox : public cWnd {
public:
    cStr Caption;
    bool* BoundValue;  // the caller's
    float HotTend, HotTarget;
    float ZoomTend, ZoomTarget;    // extra size in pixels; start at the theme's NormalGrowth
    float CheckTend, CheckTarget;  // 0..1, toward the bool
    cRect BoxRect;  // absolute, unzoomed, rounded
    cRect HitRect;  // the box at HotGrowth within the parent's child clip
    cMat4 ZoomMatrix;
    cRect RelBounds;
    int PressedKey;  // -1 none

    cCheckBox(cWnd* parent, bool* value, const char* caption, float x, float y, int align, bool visible,
              bool enabled);
    ~cCheckBox() override;

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    int GetType() const override;
    cRect GetRelBounds() override;
    float GetWithinToolBarWidth() override;
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override;

    // The hot, zoom and check tends, then the window's.
    void CalcTends();

private:
    void GoIdleWhenUnusable();
};

}  // namespace orvex
