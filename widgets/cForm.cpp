/*
 * Manages forms: a static list keeps parentless forms in z-order with the last one active, and
 * child forms use their parent's Children order the same way. Activate moves a form to the end of
 * its list and climbs through parents. Focus is one pointer per form, honoured only while the form
 * is active and the window visible (and enabled for HasFocus). Minimize and maximize switch
 * FormState and rebuild rects; Close detaches a child form and clears focus across its subtree.
 * GoTab walks toolbar then client windows in order and scrolls the chosen one into view; CalcTends
 * animates the four caption buttons.
 */
#include "widgets/cForm.h"

#include "foundation/cTimer.h"
#include "widgets/cWndRects.h"
#include "widgets/cToolBar.h"
#include "widgets/cWidgets.h"

/*
Sections:
  construction
  activation and focus
  states          Minimize, Maximize, Close
  tab order       GoTab, ScrollToFocusedControl
  tends
*/

namespace orvex {

cList<cForm*> cForm::s_Forms;

/* ==== cForm: construction ==== */

cForm::cForm(cWnd* parent, const char* caption, const cRect& rect, const cTheme* theme)
    : Dead(false),
      Focus(nullptr),
      FormState(States::Normal),
      StateBeforeMinimize(States::Normal),
      Caption(caption),
      MinOffset(0, 0),
      MinAlign(-1),
      MinRegion(cRect::Empty),
      SizeGripRect(cRect::Empty),
      CloseRect(cRect::Empty),
      CaptionRect(cRect::Empty),
      MinimizeRect(cRect::Empty),
      MaximizeRect(cRect::Empty) {
    Parent = parent;
    Theme = theme;
    Bounds = rect;
    for (int i = 0; i < 2; i++) {
        NormalOffsets[i] = cVec2(0, 0);
        NormalAligns[i] = -1;
        NormalRegions[i] = cRect::Empty;
    }
    for (int i = 0; i < 4; i++) ButtonTends[i][0] = ButtonTends[i][1] = 0;
    Visible = Enabled = true;
    VScrollBar = HScrollBar = WheelScroll = MiddleDrag = true;
    RelClient = cRect(0, 0, 0, 0);
    VisibleTend = VisibleTarget = 0;  // fades in
    EnabledTend = EnabledTarget = 1;
    // Only parentless forms are registered; the destructor removes them.
    if (!parent) s_Forms.Add(this);
}

cForm::~cForm() {
    int at = s_Forms.IndexOf(this);
    if (at >= 0) s_Forms.RemoveAt(at);
}

/* ==== cForm: activation and focus ==== */

bool cForm::IsActive() {
    if (Dead) return false;
    // A top-level form is active only while it is last in the registry.
    if (!Parent) return !s_Forms.IsEmpty() && s_Forms.Last() == this;
    // A child form is active only while last among its siblings and its parent is active, up the
    // chain.
    return !Parent->Children.IsEmpty() && Parent->Children.Last() == this && Parent->IsActive();
}

void cForm::Activate() {
    if (Parent) {
        int at = Parent->Children.IndexOf(this);
        if (at >= 0) {
            Parent->Children.RemoveAt(at);
            // Moving to the end of Children makes the form topmost among its siblings.
            Parent->Children.Add(this);
        }
        Parent->Activate();
        return;
    }
    int at = s_Forms.IndexOf(this);
    if (at >= 0) s_Forms.RemoveAt(at);
    // A form missing from the registry is added here.
    s_Forms.Add(this);
    cWidgets::BringToFront(this);
}

float cForm::GetCurAlpha() {
    // The form turns translucent while dragged by caption, size grip or border.
    bool moving = PressedPart == cTheme::Parts::FormCaption || PressedPart == cTheme::Parts::FormSizeGrip ||
                  IsSizingBorderDrag();
    return moving ? GetTheme().DragAlpha : 1.0f;
}

bool cForm::HasFocusNoEnabled(cWnd* w) { return w && w == Focus && IsActive() && w->IsVisibleInTree(); }

bool cForm::HasFocus(cWnd* w) { return HasFocusNoEnabled(w) && w->IsEnabledInTree(); }

void cForm::SetFocus(cWnd* w) { Focus = w; }

void cForm::ClearFocus(cWnd* w) {
    if (w == Focus) SetFocus(nullptr);
}

/* ==== cForm: states ==== */

void cForm::Minimize() {
    // Minimizing a minimized form restores the state it had before.
    if (FormState == States::Minimized) {
        FormState = StateBeforeMinimize;
    } else {
        // A form minimized before its first layout still restores to where
        // it was created.
        if (NormalAligns[0] == -1 || NormalAligns[1] == -1) SetNormalStateRels();
        StateBeforeMinimize = FormState;
        // The docking is computed only when none is stored; later minimizes reuse MinAlign.
        if (MinAlign == -1) {
            const cTheme& t = GetTheme();
            Bounds.Left = Bounds.Right - t.FormMinimizedWidth;  // the right-upper corner stays
            Bounds.Top = Bounds.Bottom - t.FormMinimizedHeight;
            cRect reference;
            // Without a reference MinAlign stays -1, so the docking is tried again next time.
            if (GetReference(&reference)) MinAlign = reference.GetDockingAlign(Bounds, &MinRegion, &MinOffset);
        }
        FormState = States::Minimized;
    }
    CalcRects();
}

void cForm::ToggleMaximized() {
    FormState = FormState == States::Maximized ? States::Normal : States::Maximized;
    CalcRects();
}

void cForm::Maximize() { ToggleMaximized(); }

// A child form leaves its parent whole: the parent's tree must not keep a
// focus inside it, and the dead form must not climb into a parent that may
// be freed before the registry frees it.
void cForm::Close() {
    if (Parent) {
        cList<cWnd*> subtree;
        ListChildren(&subtree, false);
        // The toolbar and its children can hold the focus too, so they are cleared as well.
        if (ToolBar) {
            subtree.Add(ToolBar);
            ToolBar->ListChildren(&subtree, false);
        }
        Parent->ClearFocus(this);
        for (int i = 0; i < subtree.Count(); i++) Parent->ClearFocus(subtree[i]);
        int at = Parent->Children.IndexOf(this);
        if (at >= 0) Parent->Children.RemoveAt(at);
        // Owner is cleared with Parent so nothing leads from the dead form back to the tree.
        Parent = Owner = nullptr;
    }
    // A held mouse capture is released so input stops reaching the closed form.
    if (cWidgets::IsCaptured(this)) cWidgets::ReleaseCapture();
    PressedPart = 0;
    // Dead makes IsActive return false from now on.
    Dead = true;
}

/* ==== cForm: tab order ==== */

static bool IsTabCandidate(cWnd* w) {
    // Panels qualify even when disabled.
    return w->IsVisibleInTree() && (w->IsEnabledInTree() || w->GetType() == cWnd::Types::Panel) && w->GetTabStop();
}

void cForm::GoTab(bool forward) {
    cList<cWnd*> list;
    if (ToolBar) ToolBar->ListChildren(&list, false);
    // List order is tab order: toolbar windows first, then the form's own.
    ListChildren(&list, true);
    int count = list.Count();
    // A focus not found in the list also gives -1, so Tab starts from the beginning.
    int current = Focus ? list.IndexOf(Focus) : -1;
    cWnd* chosen = nullptr;
    if (forward) {
        for (int i = current + 1; i < count && !chosen; i++)
            if (IsTabCandidate(list[i])) chosen = list[i];
    } else {
        // Nothing focused goes back from the end, as Tab goes on from the start.
        for (int i = (current < 0 ? count : current) - 1; i >= 0 && !chosen; i--)
            if (IsTabCandidate(list[i])) chosen = list[i];
    }
    // Wrapping around happens only when the theme allows it; it can return to the current window
    // if it is the only candidate.
    if (!chosen && GetTheme().TabActivates) {
        for (int k = 0; k < count && !chosen; k++) {
            cWnd* w = list[forward ? k : count - 1 - k];
            if (IsTabCandidate(w)) chosen = w;
        }
    }
    if (!chosen) return;
    chosen->OnTabStop();
    ScrollToFocusedControl();
}

bool cForm::IsInToolBar(const cWnd* w) const {
    if (!ToolBar) return false;
    for (const cWnd* p = w; p; p = p->Parent)
        if (p == ToolBar) return true;
    return false;
}

void cForm::ScrollToFocusedControl() {
    if (!Focus) return;  // callers ask without knowing whether anything has the focus
    const cTheme& t = GetTheme();
    float m = t.FocusScrollMargin;
    cRect r = Focus->Bounds;
    if (IsInToolBar(Focus)) {
        const cRect& c = ToolBar->ClientArea;
        float offset = ToolBar->ScrollOffset;
        // Example: strip left 0, window left 5, margin 10: 0 > -5, so the offset grows by 5.
        if (c.Left > r.Left - m)
            offset += c.Left - r.Left + m;
        else if (c.Right < r.Right + m)
            offset += c.Right - r.Right - m;
        // The margin must not pull the strip past either end.
        ToolBar->ScrollOffset = WndRects::Limit(offset, ToolBar->MinScrollOffset, 0);
        return;
    }
    // For a panel only its caption strip is brought into view.
    if (Focus->GetType() == Types::Panel) r.Top = r.Bottom - t.PanelCaptionHeight;
    float dy = 0, dx = 0;
    // Example: client bottom 300, window bottom 295, margin 10: dy = -5 shifts the content up.
    if (r.Bottom + m > Client.Bottom)
        dy = Client.Bottom - r.Bottom - m;
    else if (r.Top - m < Client.Top)
        dy = m + Client.Top - r.Top;
    // Left overflow wins over right when a window is wider than the client.
    if (r.Left < Client.Left + m)
        dx = m + Client.Left - r.Left;
    else if (r.Right > Client.Right - m)
        dx = Client.Right - r.Right - m;
    // Moving RelClient shifts all client content by the computed amounts.
    RelClient = WndRects::Moved(RelClient, dx, dy);
}

/* ==== cForm: tends ==== */

void cForm::CalcTends() {
    // The order of parts matches the ButtonTends rows.
    static const int parts[4] = {cTheme::Parts::FormSizeGrip, cTheme::Parts::FormClose, cTheme::Parts::FormMinimize,
                                 cTheme::Parts::FormMaximize};
    float rate = GetTheme().HotRate, frame = cTimer::GetFrameTimeSec();
    for (int i = 0; i < 4; i++) {
        // Each button's target is 1 while hovered or pressed, otherwise 0.
        ButtonTends[i][1] = MouseOverPart == parts[i] || PressedPart == parts[i] ? 1.0f : 0.0f;
        StepTend(&ButtonTends[i][0], ButtonTends[i][1], rate, frame);
    }
    cWnd::CalcTends();
}

}  // namespace orvex
