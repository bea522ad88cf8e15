// cSeparator: a titled dividing line between rows of controls, or a gap
// between the buttons of a tool bar.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cSeparator

Always enabled; takes no input.
================================================================================
*/
class cSeparator : public cWnd {
public:
    cStr Caption;
    cRect RelBounds;    // relative
    cRect CaptionBox;   // relative; empty without a caption and in a tool bar
    cRect CaptionRect;  // absolute, rounded

    cSeparator(cWnd* parent, const char* caption, bool visible);
    ~cSeparator() override;

    bool OnButtonDown(int key) override;
    void OnRender() override;
    int GetType() const override;
    cRect GetRelBounds() override;
    float GetWithinToolBarWidth() override;
    void CalcRects() override;
    void CalcRelBounds() override;

private:
    bool InToolBar() const { return Parent && Parent->GetType() == Types::ToolBar; }
};

}  // namespace orvex
