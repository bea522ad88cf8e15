// cBindButton: a key-binding control bound to a caller's int holding a key
// code. A click makes it listen; the next key or mouse button pressed
// becomes the bound code and KeyBound goes to the parent.
#pragma once

#include "foundation/cMat4.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cBindButton

States: Idle, Pressed (held by a button or key), Listening (shows "...",
drawn pressed), WaitRelease (a new code was bound; its release ends the
binding so that it does not reach the program). It holds the capture in
every state but Idle, so while listening every key comes to it first.
================================================================================
*/
class cBindButton : public cWnd {
public:
    struct States {
        enum Enum { Idle = 0, Pressed = 1, Listening = 2, WaitRelease = 3 };
    };

    cStr Caption;
    int* Value;  // the bound key code, the caller's, never null
    float HotTend, HotTarget;
    float GrowthTend, GrowthTarget;
    cRect ReleaseRect;  // as a button's
    cRect CaptionRel;   // caption beside the control, relative; empty unless the theme puts it outside
    cRect CaptionRect;  // absolute, rounded
    cRect CaptionClip;  // a click in it focuses the control
    cMat4 Transform;
    cTheme::DrawArgs Args;  // kept between frames: key text and the two part rectangles from CalcRelBounds
    int State;              // States
    cRect RelBounds;
    int PressKey;  // -1 none

    cBindButton(cWnd* parent, int* value, const char* caption, float x, float y, int align, bool visible,
                bool enabled);
    ~cBindButton() override;

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override;

    // The hot and growth tends, then the window's.
    void CalcTends();

private:
    void Bind(int key);
    void StopListening();
    void GoIdleWhenUnusable();
};

}  // namespace orvex
