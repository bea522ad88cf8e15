// cClassExplorer: the property editor's window. So far only whether it is
// shown, which the free viewer asks before it flies with the gamepad (the
// pad then drives the editor instead).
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
};

}  // namespace orvex
