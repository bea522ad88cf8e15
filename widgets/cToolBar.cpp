/*
 * A form's tool bar is laid out as a strip at the upper edge of the form's client area, with its
 * visible children placed left to right, and the middle mouse button drags them sideways.
 * CalcRects, run from OnRender, takes the strip's rects from the parent's Bounds and the theme's
 * ClientInsets and ToolBarHeight. AlignChildren then places the children from ScrollOffset and
 * records MinScrollOffset. A middle press takes the registry's capture and remembers the offset
 * and mouse x; moves set ScrollOffset within MinScrollOffset..0, and the release frees the
 * capture. While captured, MinScrollOffset stays fixed and the cursor is Move.
 */
#include "widgets/cToolBar.h"

#include "platform/cInput.h"
#include "widgets/cForm.h"
#include "widgets/cWndRects.h"
#include "widgets/cWidgets.h"

namespace orvex {

using namespace WndRects;

/* ==== cToolBar: construction ==== */

cToolBar::cToolBar(cForm* form, bool visible, bool enabled)
    : ScrollOffset(0), MinScrollOffset(0), DragStartOffset(0), DragStartMouseX(0), NextX(0), CenterY(0) {
    Parent = form;
    cWnd* root = GetTopLevelParent();
    // Without a parent there is no top-level window, and Theme stays null.
    Theme = root ? root->Theme : nullptr;
    Visible = visible;
    Enabled = enabled;
    InitTends();
}

/* ==== cToolBar: layout ==== */

void cToolBar::CalcRects() {
    // With no parent or an empty parent clip, all rects are emptied and the children are not
    // placed.
    if (!Parent || Parent->ChildClip.IsEmpty()) {
        ChildClip = Clip = cRect::Empty;
        return;
    }
    const cTheme& t = GetTheme();
    const cRect& form = Parent->Bounds;
    const cVec4& in = t.ClientInsets;
    float upper = form.Bottom + in.y;
    Bounds = cRect(form.Left + in.x, upper - t.ToolBarHeight, form.Right + in.z, upper);
    ClientArea = Clip = ChildClip = Content = Client = Bounds;
    // RelClient has its origin at the upper-left corner with y negative downward.
    RelClient = cRect(0, -Bounds.Height(), Bounds.Width(), 0);
    AlignChildren();
    // Scrolled further than the children need (the strip grew): pull them back.
    float width = ClientArea.Width();
    if (!cWidgets::IsCaptured(this) && NextX < width) {
        // Skipped during a drag. With width 300, NextX 200 and offset -150, the offset becomes
        // min(0, -50) = -50, so the last child ends at 300; when everything fits, it becomes 0.
        ScrollOffset = std::fmin(0.0f, width - NextX + ScrollOffset);
        AlignChildren();
    }
}

void cToolBar::AlignChildren() {
    NextX = ScrollOffset;
    CenterY = -Round(Content.Height()) / 2;
    for (int i = 0; i < Children.Count(); i++) {
        cWnd* child = Children[i];
        // Hidden children take no room.
        if (!child->IsVisibleInTree()) continue;
        child->Pos = cVec2(NextX, CenterY);
        child->Align = 4;  // left edge, vertical middle
        NextX += child->GetWithinToolBarWidth();
    }
    if (!cWidgets::IsCaptured(this)) {
        float overflow = ClientArea.Width() - NextX;
        // Frozen during a drag. With width 300, offset -40 and NextX 410, the minimum is -150,
        // where the last child ends exactly at the right edge.
        MinScrollOffset = (overflow < 0 ? overflow : 0) + ScrollOffset;
    }
}

void cToolBar::OnRender() {
    // Laid out only while the parent's rounded content is non-empty.
    if (Parent && !Rounded(Parent->Content).IsEmpty()) CalcRects();
}

/* ==== cToolBar: middle drag ==== */

bool cToolBar::OnButtonDown(int key) {
    if (!IsVisibleInTree() || !IsEnabledInTree()) return false;
    // When the children fit, the bar takes no buttons.
    if (MinScrollOffset == 0 && ScrollOffset == 0) return false;  // nothing to scroll
    // While captured, every button press is consumed.
    if (cWidgets::IsCaptured(this)) return true;
    cVec2 mouse = cInput::GetMousePosition();
    if (key != cInputCode::MiddleButton || !Contains(Clip, mouse)) return false;
    cWidgets::SetCapture(this);
    // Grabbing the bar activates its form.
    if (Parent && !Parent->IsActive()) Parent->Activate();
    DragStartOffset = ScrollOffset;
    DragStartMouseX = mouse.x;
    return true;
}

bool cToolBar::OnMouseMove() {
    if (!cWidgets::IsCaptured(this)) return false;
    float offset = cInput::GetMousePosition().x - DragStartMouseX + DragStartOffset;
    // With a drag begun at offset -40 and mouse x 100, a mouse at 70 gives -70, clamped to
    // MinScrollOffset..0.
    ScrollOffset = Limit(offset, MinScrollOffset, 0);
    return true;
}

bool cToolBar::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    // Other buttons released during a drag are consumed but do not end it.
    if (key == cInputCode::MiddleButton) cWidgets::ReleaseCapture();
    return true;
}

// Hot only while captured, and only when no widget in front has claimed the mouse.
bool cToolBar::IsHot(bool claimed) { return !claimed && cWidgets::IsCaptured(this); }

bool cToolBar::OnSetCursor(cInput::Cursor::Enum* cursor) {
    if (!cWidgets::IsCaptured(this)) return false;
    *cursor = cInput::Cursor::Move;
    return true;
}

}  // namespace orvex
