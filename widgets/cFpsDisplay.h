// cFpsDisplay: the measured frame rate ("%s FPS", or "Paused") in a
// translucent box docked to a corner or edge of the screen; the user drags it
// anywhere and it snaps to the nearest docking anchor.
#pragma once

#include "foundation/cRect.h"
#include "foundation/cVec2.h"
#include "widgets/cWidget.h"

namespace orvex {

/*
================================================================================
cFpsDisplay

Screen coordinates are those of the current viewer, turned a quarter while
the settings say the device is turned (home button right or left); the mouse
is read in the same turned frame. The fade and the last rate shown are shared
by every instance and outlive them.
================================================================================
*/
class cFpsDisplay : public cWidget {
public:
    cVec2 Offset;      // of the box's anchor point from the screen's
    int Align;         // cRect anchor code the box is docked at
    cRect DockRegion;  // where the anchor point may lie while docked; empty until worked out
    bool Dragging = false;
    cRect Rect;        // the box as last drawn
    cVec2 DragMouse;   // mouse at the last drag step

    cFpsDisplay(int align, float x, float y);
    ~cFpsDisplay() override;

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnMouseMove() override;
    void OnRender() override;

private:
    // Docks, or keeps the offset within the dock region; places Rect.
    void Dock(const cRect& screen, const cRect& text);
};

}  // namespace orvex
