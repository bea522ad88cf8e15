#include "widgets/cWidgets.h"

#include "foundation/cTimer.h"
#include "widgets/cTheme.h"

/*
Sections:
  registry      add, look up, free, raise
  capture
  input pass    hot widget, cursor, tooltip, dispatch
  render pass
*/

namespace orvex {

/* ==== cWidgets: registry ==== */

cList<cWidget*> cWidgets::s_Layers[LayerCount];
cList<uint64_t> cWidgets::s_Serials[LayerCount];
uint64_t cWidgets::s_LastSerial = 0;
cList<int> cWidgets::s_FreeSlots[LayerCount];
cList<int> cWidgets::s_Order[LayerCount];
int cWidgets::m_idSendTo = -1;
int cWidgets::m_idCurProcessing = -1;
int cWidgets::s_Depth = 0;
cList<int> cWidgets::s_ToFree;
cList<int> cWidgets::s_BringToFront;
cStr cWidgets::s_ToolTipStr;
cVec2 cWidgets::s_ToolTipPos = cVec2(0, 0);
const cTheme* cWidgets::s_ToolTipTheme = nullptr;
const cWidget* cWidgets::s_ToolTipBlock = nullptr;
float cWidgets::s_ToolTipLagSec = 0;

static constexpr unsigned LargestID = 0x20FFFF;

static int MakeID(int layer, int slot) { return layer * cWidgets::MaxSlots + slot; }

// Compared as unsigned so that every negative ID is refused too.
bool cWidgets::Resolve(int id, int* layer, int* slot) {
    if (unsigned(id) > LargestID) return false;
    *layer = id / MaxSlots;
    *slot = id % MaxSlots;
    return *slot < s_Layers[*layer].Count();
}

int cWidgets::AddWidget(cWidget* w, int layer) {
    if (!w || unsigned(layer) >= unsigned(LayerCount)) return -1;
    // Two slots owning one widget would delete it twice.
    int existing = GetWidgetID(w);
    if (existing >= 0) return existing;
    cList<int>& freeSlots = s_FreeSlots[layer];
    cList<uint64_t>& serials = s_Serials[layer];
    int slot = freeSlots.IsEmpty() ? s_Layers[layer].Count() : freeSlots.Last();
    // A 65537th slot would name the next layer's slot 0.
    if (slot >= MaxSlots) return -1;
    // Room for the slot and its serial before either list changes.
    if (!s_Layers[layer].Reserve(slot + 1) || !serials.Reserve(slot + 1)) return -1;
    if (freeSlots.IsEmpty()) {
        s_Layers[layer].Add(w);
    } else {
        freeSlots.RemoveAt(freeSlots.Count() - 1);
        s_Layers[layer][slot] = w;
    }
    if (serials.Count() <= slot) serials.Add(0, slot + 1 - serials.Count());
    serials[slot] = ++s_LastSerial;
    s_Order[layer].Add(slot);
    return MakeID(layer, slot);
}

cWidget* cWidgets::GetWidget(int id) {
    int layer, slot;
    return Resolve(id, &layer, &slot) ? s_Layers[layer][slot] : nullptr;
}

// After the lists are gone (read late at exit) every slot reads as empty.
uint64_t cWidgets::GetWidgetSerial(int id) {
    int layer, slot;
    if (!Resolve(id, &layer, &slot) || !s_Layers[layer][slot] || slot >= s_Serials[layer].Count()) return 0;
    return s_Serials[layer][slot];
}

int cWidgets::GetWidgetID(const cWidget* w) {
    if (!w) return -1;
    for (int layer = 0; layer < LayerCount; layer++) {
        const cList<cWidget*>& slots = s_Layers[layer];
        for (int slot = 0; slot < slots.Count(); slot++)
            if (slots[slot] == w) return MakeID(layer, slot);
    }
    return -1;
}

int cWidgets::GetWidgetLayer(const cWidget* w) {
    int id = GetWidgetID(w);
    return id < 0 ? -1 : id / MaxSlots;
}

// Empties the slot before anything is deleted, so that a destructor that
// looks itself up (or frees its children) finds the registry consistent.
void cWidgets::Unregister(int layer, int slot) {
    cWidget* w = s_Layers[layer][slot];
    int id = MakeID(layer, slot);
    if (m_idSendTo == id) m_idSendTo = -1;
    if (s_ToolTipBlock == w) s_ToolTipBlock = nullptr;
    s_Layers[layer][slot] = nullptr;
    int at = s_Order[layer].IndexOf(slot);
    if (at >= 0) s_Order[layer].RemoveAt(at);
    s_FreeSlots[layer].Add(slot);
}

void cWidgets::FreeWidget(int id, bool del) {
    if (del && s_Depth > 0) {
        if (s_ToFree.IndexOf(id) < 0) s_ToFree.Add(id);
        return;
    }
    int layer, slot;
    if (!Resolve(id, &layer, &slot)) return;
    cWidget* w = s_Layers[layer][slot];
    if (!w) return;
    Unregister(layer, slot);
    if (del) delete w;
}

void cWidgets::FreeWidget(const cWidget* w, bool del) {
    int id = GetWidgetID(w);
    if (id >= 0) FreeWidget(id, del);
}

// Inside a pass (a frame run from a handler) the deletions are queued like
// any other: the outer pass may be calling the dead widget right now.
void cWidgets::FreeDead() {
    for (int layer = 0; layer < LayerCount; layer++) {
        for (int slot = 0; slot < s_Layers[layer].Count(); slot++) {
            cWidget* w = s_Layers[layer][slot];
            if (w && w->IsDead()) FreeWidget(MakeID(layer, slot), true);
        }
    }
}

void cWidgets::FreeLayer(int layer) {
    if (unsigned(layer) >= unsigned(LayerCount)) return;
    for (int slot = 0; slot < s_Layers[layer].Count(); slot++)
        if (s_Layers[layer][slot]) FreeWidget(MakeID(layer, slot), true);
    s_Order[layer].Clear();
}

void cWidgets::FreeAll() {
    for (int layer = 0; layer < LayerCount; layer++) FreeLayer(layer);
}

void cWidgets::BringToFront(int id) {
    if (id == -1) return;
    if (s_Depth > 0) {
        s_BringToFront.Add(id);
        return;
    }
    int layer, slot;
    if (!Resolve(id, &layer, &slot)) return;
    cList<int>& order = s_Order[layer];
    int at = order.IndexOf(slot);
    if (at >= 0) {
        order.RemoveAt(at);
        order.Add(slot);
    }
    if (cWidget* w = s_Layers[layer][slot]) w->OnBringToFront();
}

void cWidgets::BringToFront(const cWidget* w) {
    int id = GetWidgetID(w);
    if (id >= 0) BringToFront(id);
}

cList<cWidget*>* cWidgets::GetLayer(int layer) {
    return &s_Layers[unsigned(layer) < unsigned(LayerCount) ? layer : 0];
}

cList<int>* cWidgets::GetLayerFreeSlots(int layer) {
    return &s_FreeSlots[unsigned(layer) < unsigned(LayerCount) ? layer : 0];
}

cList<int>* cWidgets::GetLayerOrder(int layer) {
    return &s_Order[unsigned(layer) < unsigned(LayerCount) ? layer : 0];
}

// Re-reads the queues at every step: a destructor may free or raise more.
void cWidgets::ApplyWithinCriticalSectionQueries() {
    for (int i = 0; i < s_ToFree.Count(); i++) FreeWidget(s_ToFree[i], true);
    s_ToFree.Clear();
    for (int i = 0; i < s_BringToFront.Count(); i++) BringToFront(s_BringToFront[i]);
    s_BringToFront.Clear();
}

void cWidgets::LeaveIteration() {
    s_Depth--;
    if (s_Depth == 0) ApplyWithinCriticalSectionQueries();
}

/* ==== cWidgets: capture ==== */

void cWidgets::SetCapture() {
    if (m_idSendTo == -1) m_idSendTo = m_idCurProcessing;
}

void cWidgets::SetCapture(const cWidget* w) {
    if (m_idSendTo == -1) m_idSendTo = GetWidgetID(w);
}

void cWidgets::SetCapture(int id) {
    if (m_idSendTo == -1) m_idSendTo = id;
}

void cWidgets::ReleaseCapture() { m_idSendTo = -1; }

bool cWidgets::IsCaptured() { return m_idSendTo != -1; }

bool cWidgets::IsCaptured(int id) { return id != -1 && id == m_idSendTo; }

bool cWidgets::IsCaptured(const cWidget* w) { return w && GetWidget(m_idSendTo) == w; }

/* ==== cWidgets: input pass ==== */

// Layers 32 down to 0, each from its front; stops when visit returns true.
// The lists are re-read at every step: handlers may add or unregister.
template <typename Visit>
void cWidgets::VisitFrontToBack(const cWidget* skip, Visit visit) {
    for (int layer = LayerCount - 1; layer >= 0; layer--) {
        const cList<int>& order = s_Order[layer];
        for (int i = order.Count() - 1; i >= 0; i--) {
            if (i >= order.Count()) continue;
            cWidget* w = s_Layers[layer][order[i]];
            if (!w || w == skip) continue;
            if (visit(w, MakeID(layer, order[i]))) return;
        }
    }
}

// The captured widget is asked first and not again; every other widget is
// asked front to back, told whether one in front claimed the mouse.
cWidget* cWidgets::FindHot(cWidget* captured) {
    cWidget* hot = nullptr;
    if (captured && captured->IsHot(false)) hot = captured;
    VisitFrontToBack(captured, [&hot](cWidget* w, int) {
        if (w->IsHot(hot != nullptr) && !hot) hot = w;
        return false;  // every widget is asked
    });
    return hot;
}

// A captured widget suppresses its own tooltip, and the suppression lasts
// while the mouse stays on it after the capture ends.
void cWidgets::UpdateToolTip(cWidget* captured, cWidget* hot) {
    if (captured) s_ToolTipBlock = captured;
    if (hot != s_ToolTipBlock) s_ToolTipBlock = nullptr;

    static cStr text;  // kept between frames so a steady frame allocates nothing
    text.Clear();
    float oldLag = s_ToolTipLagSec;
    bool offered = hot && hot->OnSetToolTip(&text, &s_ToolTipTheme);
    float frame = cTimer::GetFrameTimeSec();
    float lag = offered && hot != s_ToolTipBlock ? oldLag - frame : oldLag + frame;
    if (lag < 0) lag = 0;
    if (lag > cTheme::ToolTipDelaySec) lag = cTheme::ToolTipDelaySec;
    s_ToolTipLagSec = lag;
    if (lag != 0) {
        s_ToolTipStr.Clear();
        return;
    }
    // The position is taken when the delay runs out; the text follows the
    // hot widget every frame.
    if (oldLag != 0) s_ToolTipPos = cInput::GetMousePosition();
    s_ToolTipStr = text;
}

bool cWidgets::OfferKeyMouse(cWidget* w, const cInputKeyMouse& e) {
    switch (e.Type) {
        case cInputType::Key: return e.Down ? w->OnButtonDown(e.Code) : w->OnButtonUp(e.Code);
        case cInputType::Move: return w->OnMouseMove();
        case cInputType::Char: return w->OnChar(e.Char, e.Code);
        default: return false;
    }
}

static void OfferPointer(cWidget* w, const cInputEvent& e) {
    switch (e.Kind) {
        case cInputKind::Touch:
            if (e.Touch.Phase == cInputPhase::Down) w->OnTouchDown(e.Touch.Id, e.Touch.Pos);
            if (e.Touch.Phase == cInputPhase::Up) w->OnTouchUp(e.Touch.Id);
            if (e.Touch.Phase == cInputPhase::Move) w->OnTouchMove(e.Touch.Id, e.Touch.Pos, e.Touch.Delta);
            break;
        case cInputKind::Pen:
            if (e.Pen.Phase == cInputPhase::Down) w->OnPenDown(e.Pen.Eraser, e.Pen.Pos, e.Pen.Pressure);
            if (e.Pen.Phase == cInputPhase::Up) w->OnPenUp();
            if (e.Pen.Phase == cInputPhase::Move) w->OnPenMove(e.Pen.Pos, e.Pen.Delta, e.Pen.Pressure);
            break;
        case cInputKind::Gesture: {
            const cInputGesture& g = e.Gesture;
            if (g.Phase == cGesturePhase::Down) w->OnGestureDown(cGestureType::Enum(g.GestureType), g.Pos);
            if (g.Phase == cGesturePhase::Move) w->OnGestureMove(g.Pos, g.Delta, g.Angle, g.Scale);
            if (g.Phase == cGesturePhase::Up) w->OnGestureUp();
            break;
        }
        default: break;
    }
}

// Key, mouse and character events stop at the first widget that takes them;
// touch, pen and gesture events reach every widget, the captured one too.
void cWidgets::OfferOthers(const cInputEvent& e) {
    cWidget* captured = e.Kind == cInputKind::KeyMouse ? GetWidget(m_idSendTo) : nullptr;
    VisitFrontToBack(captured, [&e](cWidget* w, int id) {
        m_idCurProcessing = id;
        if (e.Kind == cInputKind::KeyMouse) return OfferKeyMouse(w, e.KeyMouse);
        OfferPointer(w, e);
        return false;
    });
}

void cWidgets::Dispatch(const cInputEvent& e) {
    if (e.Kind == cInputKind::KeyMouse) {
        int type = e.KeyMouse.Type;
        if (type != cInputType::Key && type != cInputType::Move && type != cInputType::Char) return;
        cWidget* captured = GetWidget(m_idSendTo);
        if (captured && OfferKeyMouse(captured, e.KeyMouse)) return;
        OfferOthers(e);
    } else if (e.Kind == cInputKind::Touch || e.Kind == cInputKind::Pen || e.Kind == cInputKind::Gesture) {
        OfferOthers(e);
    }
}

// The whole pass counts as iteration: IsHot and the tooltip handlers may
// free or raise too.
void cWidgets::HandleInputEvents() {
    FreeDead();
    EnterIteration();
    int outerProcessing = m_idCurProcessing;
    cWidget* captured = GetWidget(m_idSendTo);
    cWidget* hot = FindHot(captured);
    cInput::Cursor::Enum cursor = cInput::Cursor::Arrow;
    bool wrote = hot && hot->OnSetCursor(&cursor);
    cInput::SetCursor(wrote ? cursor : cInput::Cursor::Enum(-1));  // -1: the arrow
    UpdateToolTip(captured, hot);
    while (cInputEvent* e = cInput::GetEvent()) {
        Dispatch(*e);
        delete e;
    }
    m_idCurProcessing = outerProcessing;
    LeaveIteration();
}

/* ==== cWidgets: render pass ==== */

// The length is re-read at every step, so a widget added to the layer during
// the pass is drawn in the same pass.
void cWidgets::Render(int layer) {
    EnterIteration();
    for (int l = 0; l < LayerCount; l++) {
        if (layer != -1 && l != layer) continue;
        const cList<int>& order = s_Order[l];
        for (int i = 0; i < order.Count(); i++)
            if (cWidget* w = s_Layers[l][order[i]]) w->OnRender();
    }
    LeaveIteration();
    if (layer == 4) DrawToolTip();
}

void cWidgets::DrawToolTip() {
    if (s_ToolTipStr.IsEmpty() || !s_ToolTipTheme) return;
    static cTheme::DrawArgs args;  // kept: the text keeps its storage
    args.Part = cTheme::Parts::ToolTip;
    args.TipPos = s_ToolTipPos;
    args.TipAlign = 8;  // the tooltip's lower left corner at the anchor
    args.Text = s_ToolTipStr;
    args.VisibleTend = 1;
    s_ToolTipTheme->Draw(args);
}

}  // namespace orvex
