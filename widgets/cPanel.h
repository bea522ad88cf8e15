// cPanel: a titled, collapsible container that stacks its child controls in
// rows with a caption column and a value column; property pages are built
// from nested panels.
#pragma once

#include "foundation/cMat4.h"
#include "foundation/cRect.h"
#include "foundation/cStr.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cPanel

Laid out by itself in OnRender from its parent's content. Panels at tree
level 0 or 1 have no title row: they stay expanded and take no input and no
focus. Toggling sends Msgs::PanelToggled to the parent.
================================================================================
*/
class cPanel : public cWnd {
public:
    cStr Caption;
    bool Expanded;
    bool NoHeader;  // no title row: no input, no tab stop, no title drawn
    bool Simple;    // stays expanded, cannot be toggled
    cRect RelBounds;  // in the parent's content coordinates
    cRect HeaderRel, HeaderRect;  // title box, relative and absolute
    cRect HeaderHot;      // title box grown by the zoom, clipped: presses and hovering count inside
    cRect HeaderRelease;  // title box grown by the theme's HotGrowth, clipped: releases count inside
    cRect StripRel, StripRect, StripClip;  // title strip: relative, absolute, clipped
    float HotTend, HotTarget;
    float ZoomTend, ZoomTarget;  // extra size of the title box in pixels
    cMat4 ZoomMatrix;            // the zoom as a scaling about the title box's centre
    cWnd* Root;   // top-level window of the tree at construction
    int Level;    // depth in the tree at construction
    int PressedKey;  // key or button that pressed the title; -1 none

    cPanel(cWnd* parent, const char* caption, bool visible, bool enabled);

    void SetSimple(bool simple);

    // --- cWidget ---
    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    void OnRender() override;
    bool IsHot(bool claimed) override;

    // --- cWnd ---
    int GetType() const override { return Types::Panel; }
    cRect GetRelBounds() override { return RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override;
    bool IsCollapsed() const override { return !Expanded; }

    // Places the visible children in rows (only while expanded).
    void AlignChildren();
    void CalcTends();

private:
    bool IsMouseOnTitle() const;
    void Toggle();
};

}  // namespace orvex
