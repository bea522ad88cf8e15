// cClassExplorer: the property editor's window. So far whether it is shown
// (the free viewer asks before it flies with the gamepad, as the pad then
// drives the editor instead) and requests to rebuild its controls.
#pragma once

namespace orvex {

/*
================================================================================
cClassExplorer
================================================================================
*/
class cClassExplorer {
public:
    // True while the explorer's window is shown.
    static bool GetVisible();
    // Called by the window as it shows and hides.
    static void SetVisible(bool visible);
    // Asks the open explorer to rebuild its controls at its next render;
    // nothing when it is not open.
    static void ReCreateControls();
    // True once after ReCreateControls: the explorer's render takes the request.
    static bool TakeReCreateRequest();
};

}  // namespace orvex
