// cButton: a push button showing a caption or one cell of the theme's
// tool-bar icon atlas. A completed click sends ButtonClicked to the
// Receiver, when set, and then to the parent.
#pragma once

#include "foundation/cMat4.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cButton

A click completes when the press that took the capture is released: a left
button over the grown rectangle (ReleaseRect), a key anywhere. Another key
released meanwhile is swallowed. An icon button shows its caption as a
tooltip and is never a tab stop.
================================================================================
*/
class cButton : public cWnd {
public:
    cStr Caption;       // text of a text button; tooltip of an icon button
    int Icon;           // cell of the theme's tool-bar atlas; -1 for a text button
    bool Browse;        // the small square size of a file field's browse button
    float HotTend, HotTarget;        // 0..1
    float GrowthTend, GrowthTarget;  // pixels; start at the theme's NormalGrowth
    cRect RelBounds;    // in the parent's content, from CalcRelBounds
    cRect Rect;         // absolute, rounded
    cRect ReleaseRect;  // Rect grown by HotGrowth within the parent's child clip
    cMat4 Transform;    // the growth about Rect's centre
    int PressKey;       // the code that pressed it; -1 none

    // The owner sets Icon, Browse and Receiver after construction and adds
    // the button with parent->AddChild.
    cButton(cWnd* parent, const char* caption, float x, float y, int align, bool visible, bool enabled);
    ~cButton() override;

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    bool OnSetToolTip(cStr* text, const cTheme** theme) override;
    int GetType() const override;
    cRect GetRelBounds() override;
    float GetWithinToolBarWidth() override;
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override;

    // The hot and growth tends, then the window's.
    void CalcTends();

private:
    bool IsIcon() const { return Icon != -1; }
    // Drawn pressed: held, and for the left button with the mouse over it.
    bool ShowsPressed() const;
    void GoIdleWhenUnusable();
};

}  // namespace orvex
