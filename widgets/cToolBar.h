// cToolBar: the strip under a form's caption in which controls stand side by
// side, scrolled sideways with the middle mouse button when they do not fit.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

class cForm;

/*
================================================================================
cToolBar

Laid out from its form in its own OnRender; it draws nothing itself (the
form's frame draws its area). The form attaches it with SetToolBar.
================================================================================
*/
class cToolBar : public cWnd {
public:
    float ScrollOffset;     // horizontal scroll of the children, 0 or negative
    float MinScrollOffset;  // the most negative offset allowed
    float DragStartOffset;  // ScrollOffset when a middle drag began
    float DragStartMouseX;
    float NextX;    // running x while placing; after layout, where the last child ends
    float CenterY;  // the children's vertical centre line below the content's upper edge

    cToolBar(cForm* form, bool visible, bool enabled);
    // Unattached, hidden and disabled: the caller sets Parent and the flags.
    cToolBar() : cToolBar(nullptr, false, false) {}

    // --- cWidget ---
    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnMouseMove() override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    bool OnSetCursor(cInput::Cursor::Enum* cursor) override;

    // --- cWnd ---
    int GetType() const override { return Types::ToolBar; }
    void CalcRects() override;

    // Places the visible children left to right from ScrollOffset.
    void AlignChildren();
};

}  // namespace orvex
