// cWidget: anything that draws itself or takes input through the widget
// registry (cWidgets). An interface of virtual handlers with do-nothing
// defaults.
#pragma once

#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "platform/cInput.h"
#include "platform/cInputEvent.h"

namespace orvex {

class cTheme;

/*
================================================================================
cWidget

Holds no data. Input handlers return true when they consume the event; key
codes are the keyboard's (mouse buttons included). The registry owns a
registered widget and deletes it through the virtual destructor.
================================================================================
*/
class cWidget {
public:
    virtual ~cWidget() = default;

    virtual bool OnButtonDown(int key);
    virtual bool OnButtonUp(int key);
    // Default: consumed while this widget holds the registry's capture, so
    // that widgets behind a captured one do not see them.
    virtual bool OnMouseMove();
    virtual bool OnChar(int ch, int key);
    virtual void OnTouchDown(int touch, const cVec2& pos);
    virtual void OnTouchMove(int touch, const cVec2& pos, const cVec2& delta);
    virtual void OnTouchUp(int touch);
    virtual void OnGestureDown(cGestureType::Enum type, const cVec2& pos);
    virtual void OnGestureMove(const cVec2& pos, const cVec2& delta, float angle, float scale);
    virtual void OnGestureUp();
    virtual void OnPenDown(bool eraser, const cVec2& pos, float pressure);
    virtual void OnPenMove(const cVec2& pos, const cVec2& delta, float pressure);
    virtual void OnPenUp();
    virtual void OnRender();
    virtual bool IsDead();
    // claimed: a widget in front has already taken the mouse.
    virtual bool IsHot(bool claimed);
    // True when it wrote a cursor.
    virtual bool OnSetCursor(cInput::Cursor::Enum* cursor);
    // True when it offers a tooltip: it writes the text and the theme that draws it.
    virtual bool OnSetToolTip(cStr* text, const cTheme** theme);
    virtual void OnBringToFront();
};

}  // namespace orvex
