// cLabel: a caption beside a read-only value: a bound string, a bound int,
// or the name of the enumeration item whose value the int holds.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

class cEnum;

/*
================================================================================
cLabel

Takes no input. The value text is read from the binding every frame.
================================================================================
*/
class cLabel : public cWnd {
public:
    struct Args {
        cWnd* Parent = nullptr;
        const cStr* Text = nullptr;   // shown as it is, when set
        const int* Value = nullptr;   // else this, in decimal or by Items
        const cEnum* Items = nullptr;
        const char* Caption = nullptr;
        float X = 0, Y = 0;  // Pos
        int Align = 0;
        bool Visible = true;
        bool Enabled = true;
    };

    cStr Caption;
    const cStr* BoundText;
    const int* BoundValue;
    const cEnum* BoundItems;
    cRect RelBounds;    // relative: both boxes
    cRect ValueBox;     // relative
    cRect CaptionBox;   // relative; empty without a caption
    cRect CaptionRect;  // absolute, rounded

    explicit cLabel(const Args& args);
    ~cLabel() override;

    bool OnButtonDown(int key) override;
    void OnRender() override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;

    // The bound string; else the name of the first item whose value equals
    // the int ("" when none does); else the int in decimal; "" unbound.
    void GetValueText(cStr* out) const;
};

}  // namespace orvex
