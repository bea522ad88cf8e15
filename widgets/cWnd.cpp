/*
 * Steps a window's animated states, builds windows with empty rectangles and hidden, disabled
 * state, and tears down a window's owned subtree through the cWidgets registry. Children and tool
 * bars are registered in the layer of their tree's root, so they share its input and render pass.
 * Window queries climb the Parent chain until the root answers. CalcTends runs each frame: it
 * recomputes every target from the tree and the hot scroll parts, then moves each tend by the
 * frame time at its theme rate.
 */
#include "widgets/cWnd.h"

#include "foundation/cTimer.h"
#include "widgets/cToolBar.h"
#include "widgets/cWidgets.h"

namespace orvex {

/* ==== tends and growth ==== */

void StepTend(float* value, float target, float rate, float frameSec) {
    // Written as a negation so that a negative or NaN frame time also returns without moving the
    // value.
    if (!(frameSec > 0)) return;  // a paused timer moves no tend
    float distance = target - *value;
    float step = rate * frameSec;  // may be infinite: instant
    // Landing exactly on the target keeps the value from overshooting it. Example: value 0.2,
    // target 1, rate 4, frame 0.25 gives step 1 and distance 0.8, so the value becomes 1; with a
    // frame of 0.1 the step is 0.4 and the value becomes 0.6.
    if (distance >= 0 ? distance <= step : -distance <= step)
        *value = target;
    else
        *value += distance > 0 ? step : -step;
}

float GrowthScale(float growth, float side) {
    if (side == 0) return 1;  // nothing to scale about
    // The control grows by growth on each side of its centre. Example: growth 2 and side 20 give
    // (4 + 20) / 20 = 1.2.
    return (2 * growth + side) / side;
}

/* ==== cWnd: construction and tree ==== */

cWnd::cWnd()
    : Theme(nullptr),
      Parent(nullptr),
      Receiver(nullptr),
      ToolBar(nullptr),
      Owner(nullptr),
      Pos(0, 0),
      Align(-1),
      Bounds(cRect::Empty),
      ClientArea(cRect::Empty),
      RelClient(cRect::Empty),
      Client(cRect::Empty),
      Content(cRect::Empty),
      ChildClip(cRect::Empty),
      Clip(cRect::Empty),
      ClientClip(cRect::Empty),
      Visible(false),
      VisibleTend(0),
      VisibleTarget(0),
      Enabled(false),
      EnabledTend(0),
      EnabledTarget(0),
      ActiveTend(0),
      ActiveTarget(0),
      PressedPart(0),
      MouseOverPart(0),
      DragMousePos(0, 0),
      DragOffset(0, 0),
      DragRelClient(cRect::Empty),
      FixedContentWidth(false),
      ContentWidth(0),
      AlignCaptionBlock(false),
      VScrollBar(false),
      HScrollBar(false),
      WheelScroll(false),
      WheelAnywhere(false),
      WheelWhileCaptured(false),
      AutoScroll(false),
      AutoScrollPart(0),
      MiddleDrag(false),
      VScrolling(false),
      HScrolling(false),
      VTrack(cRect::Empty),
      HTrack(cRect::Empty),
      VThumb(cRect::Empty),
      HThumb(cRect::Empty),
      VThumbTravel(cRect::Empty),
      HThumbTravel(cRect::Empty),
      ThumbDragSeg(),
      HThumbScale(0),
      VThumbScale(0),
      NextRepeatTime(0),
      Sizable(false) {
    for (int i = 0; i < 4; i++) {
        PageRects[i] = ArrowRects[i] = cRect::Empty;
        BorderRects[i] = CornerRects[i] = CornerInnerRects[i] = cRect::Empty;
    }
    // Every (tend, target) pair starts at 0 before the two active pairs below are raised to 1.
    for (int i = 0; i < 8; i++) ScrollTends[i][0] = ScrollTends[i][1] = 0;
    // Scrolling starts active so that a bar that needs no scrolling fades out.
    ScrollTends[ScrollTendIndex::VActive][0] = ScrollTends[ScrollTendIndex::VActive][1] = 1;
    ScrollTends[ScrollTendIndex::HActive][0] = ScrollTends[ScrollTendIndex::HActive][1] = 1;
}

// The children may outlive this window when their deletion is queued (the
// registry is iterating): they are cut loose first, so nothing of theirs
// climbs into this freed window, and focus anywhere in the subtree is
// dropped while the tree is still whole. A composite's parts name this
// window as Parent from deeper in the subtree and are cut loose too. A
// window freed alone leaves its owner's lists.
cWnd::~cWnd() {
    cList<cWnd*> subtree;
    ListChildren(&subtree, false);
    // Focus is cleared while the Parent links are still whole, because ClearFocus climbs Parent to
    // the root. Once the links are cut, the call could no longer reach the root.
    for (int i = 0; i < subtree.Count(); i++) cWnd::ClearFocus(subtree[i]);
    cWnd::ClearFocus(this);
    for (int i = 0; i < subtree.Count(); i++)
        if (subtree[i]->Parent == this) subtree[i]->Parent = nullptr;
    for (int i = 0; i < Children.Count(); i++) {
        // Owner is cleared before FreeWidget so that a child deleted at once does not remove
        // itself from this Children list while the loop is walking it.
        Children[i]->Owner = nullptr;
        Children[i]->Parent = nullptr;
        cWidgets::FreeWidget(Children[i], true);
    }
    Children.Free();
    if (ToolBar) {
        ToolBar->Owner = nullptr;
        ToolBar->Parent = nullptr;
        cWidgets::FreeWidget(ToolBar, true);
        ToolBar = nullptr;
    }
    // Owner is null for a root, and for a window whose owner already cut it loose in its own
    // destructor.
    if (Owner) {
        int at = Owner->Children.IndexOf(this);
        if (at >= 0) Owner->Children.RemoveAt(at);
        if (Owner->ToolBar == this) Owner->ToolBar = nullptr;
    }
}

int cWnd::AddChild(cWnd* child) {
    cWnd* root = GetTopLevelParent();
    // A root gets null from GetTopLevelParent, so the tree's own layer is read from this window
    // instead.
    int layer = cWidgets::GetWidgetLayer(root ? root : this);
    // A layer of -1 means the tree is unregistered, and the child then goes to layer 3.
    int id = cWidgets::AddWidget(child, layer < 0 ? 3 : layer);
    // An unregistered child would never be freed with its parent.
    if (id < 0) return id;
    // AddWidget keeps the ID of a widget that is already registered, and this guard keeps such a
    // child from being listed twice.
    if (Children.IndexOf(child) < 0) Children.Add(child);
    child->Owner = this;
    return id;
}

void cWnd::SetToolBar(cToolBar* bar) {
    cWnd* root = GetTopLevelParent();
    int layer = cWidgets::GetWidgetLayer(root ? root : this);
    if (bar) {
        // The bar takes the same layer that AddChild would choose.
        cWidgets::AddWidget(bar, layer < 0 ? 3 : layer);
        bar->Owner = this;
    }
    ToolBar = bar;
}

cWnd* cWnd::GetTopLevelParent() {
    // Starting at Parent rather than at this makes a root answer null instead of itself.
    cWnd* w = Parent;
    while (w && w->Parent) w = w->Parent;
    return w;
}

int cWnd::GetLevel() const {
    int level = 0;
    for (const cWnd* w = Parent; w; w = w->Parent) level++;
    return level;
}

void cWnd::ListChildren(cList<cWnd*>* out, bool skipCollapsed) {
    for (int i = 0; i < Children.Count(); i++) {
        cWnd* child = Children[i];
        out->Add(child);
        // A collapsed panel is itself listed, but what it holds is left out.
        if (skipCollapsed && child->GetType() == Types::Panel && child->IsCollapsed()) continue;
        child->ListChildren(out, skipCollapsed);
    }
}

bool cWnd::IsVisibleInTree() const {
    for (const cWnd* w = this; w; w = w->Parent)
        if (!w->Visible) return false;
    return true;
}

bool cWnd::IsEnabledInTree() const {
    for (const cWnd* w = this; w; w = w->Parent)
        if (!w->Enabled) return false;
    return true;
}

void cWnd::InitTends() {
    // The tends start at their targets, so a new window does not fade in on its first frames.
    VisibleTend = VisibleTarget = IsVisibleInTree() ? 1.0f : 0.0f;
    EnabledTend = EnabledTarget = IsEnabledInTree() ? 1.0f : 0.0f;
}

void cWnd::OnBringToFront() {
    for (int i = 0; i < Children.Count(); i++) cWidgets::BringToFront(Children[i]);
    if (ToolBar) cWidgets::BringToFront(ToolBar);
}

/* ==== cWnd: forwarded operations ==== */

int cWnd::GetType() const { return Types::Wnd; }

void cWnd::MsgProc(int id, int code, const void* oldValue, const void* newValue) {
    if (Parent) Parent->MsgProc(id, code, oldValue, newValue);
}

void cWnd::Activate() {
    if (Parent) Parent->Activate();
}

bool cWnd::IsActive() { return Parent ? Parent->IsActive() : false; }
int cWnd::GetFormState() { return Parent ? Parent->GetFormState() : 2; }
// The root answers with its own ActiveTend, so every window in the tree reads the root's activity.
float cWnd::GetCurActivity() { return Parent ? Parent->GetCurActivity() : ActiveTend; }
float cWnd::GetCurAlpha() { return Parent ? Parent->GetCurAlpha() : 1.0f; }
cRect cWnd::GetRelBounds() { return cRect::Empty; }
bool cWnd::HasFocus(cWnd* w) { return Parent ? Parent->HasFocus(w) : false; }
bool cWnd::HasFocusNoEnabled(cWnd* w) { return Parent ? Parent->HasFocusNoEnabled(w) : false; }

void cWnd::SetFocus(cWnd* w) {
    if (Parent) Parent->SetFocus(w);
}

void cWnd::ClearFocus(cWnd* w) {
    if (Parent) Parent->ClearFocus(w);
}

float cWnd::GetWithinToolBarWidth() { return 0; }
void cWnd::CalcRelBounds() {}

bool cWnd::OnTabStop() {
    // By default a tab stop takes the focus through the forwarded SetFocus, and reports that it
    // took the stop.
    SetFocus(this);
    return true;
}

bool cWnd::GetTabStop() const { return false; }
void cWnd::SetTabStop(bool) {}
void cWnd::GoTab(bool) {}
bool cWnd::IsCollapsed() const { return false; }
float cWnd::GetArrowScrollSpeed() { return GetTheme().ArrowScrollStep; }
float cWnd::GetWheelScrollSpeed() { return GetTheme().WheelScrollStep; }

/* ==== cWnd: tends ==== */

void cWnd::CalcTends() {
    const cTheme& t = GetTheme();
    float frame = cTimer::GetFrameTimeSec();
    VisibleTarget = IsVisibleInTree() ? 1.0f : 0.0f;
    EnabledTarget = IsEnabledInTree() ? 1.0f : 0.0f;
    ActiveTarget = IsActive() ? 1.0f : 0.0f;
    StepTend(&VisibleTend, VisibleTarget, t.VisibleRate, frame);
    StepTend(&EnabledTend, EnabledTarget, t.EnabledRate, frame);
    StepTend(&ActiveTend, ActiveTarget, t.ActiveRate, frame);

    // Each hot tend is stepped only when the window has the bar that owns its part.
    struct HotTend {
        bool bar;
        int index, part;
    } const hot[6] = {
        {VScrollBar, ScrollTendIndex::VThumbHot, cTheme::Parts::VScrollThumb},
        {VScrollBar, ScrollTendIndex::UpHot, cTheme::Parts::VScrollUp},
        {VScrollBar, ScrollTendIndex::DownHot, cTheme::Parts::VScrollDown},
        {HScrollBar, ScrollTendIndex::HThumbHot, cTheme::Parts::HScrollThumb},
        {HScrollBar, ScrollTendIndex::LeftHot, cTheme::Parts::HScrollLeft},
        {HScrollBar, ScrollTendIndex::RightHot, cTheme::Parts::HScrollRight},
    };
    for (const HotTend& h : hot) {
        if (!h.bar) continue;
        float* tend = ScrollTends[h.index];
        // The target is 1 while the part is under the mouse or pressed, so a thumb being dragged
        // stays lit after the mouse leaves it.
        tend[1] = MouseOverPart == h.part || PressedPart == h.part ? 1.0f : 0.0f;
        StepTend(&tend[0], tend[1], t.HotRate, frame);
    }
    float* v = ScrollTends[ScrollTendIndex::VActive];
    float* h = ScrollTends[ScrollTendIndex::HActive];
    // The active targets follow whether the content overflows, and they move at the enabled rate.
    // Since they start at 1, a bar with nothing to scroll fades out.
    v[1] = VScrolling ? 1.0f : 0.0f;
    h[1] = HScrolling ? 1.0f : 0.0f;
    StepTend(&v[0], v[1], t.EnabledRate, frame);
    StepTend(&h[0], h[1], t.EnabledRate, frame);
}

/* ==== cWnd: theme ==== */

namespace {

// Stands in for a missing theme: default metrics, draws nothing.
class cNoTheme : public cTheme {
public:
    void Draw(const DrawArgs&) const override {}
};

}  // namespace

const cTheme& cWnd::GetTheme() const {
    // A function-local static is built on the first call and shared by every window that has no
    // theme.
    static const cNoTheme none;
    return Theme ? *Theme : none;
}

}  // namespace orvex
