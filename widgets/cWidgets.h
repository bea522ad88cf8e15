// cWidgets: the registry that owns every registered widget in 33 layers,
// hands the queued input events to them once a frame, picks the hot widget,
// sets the cursor, times the tooltip, holds the input capture and renders a
// layer on request. A class of static members only.
#pragma once

#include <cstdint>

#include "foundation/cList.h"
#include "foundation/cStr.h"
#include "foundation/cVec2.h"
#include "widgets/cWidget.h"

namespace orvex {

class cTheme;

/*
================================================================================
cWidgets

A widget's ID is layer * 65536 + slot; -1 is none. Slots freed are reused
last freed first, so an old ID can name a newer widget, even one the
allocator put at the old widget's address. Each registration also gets a
serial number never given again: an ID with its serial names one
registration only.

While the registry iterates (input pass, render pass), deleting and raising
are queued and run when the outermost pass ends: a modal dialog opened from
a handler runs whole frames inside it, and the outer pass must still find
its widgets alive and its lists unchanged under it.
================================================================================
*/
class cWidgets {
public:
    static constexpr int LayerCount = 33;
    static constexpr int MaxSlots = 65536;  // per layer: the slot is the ID's low 16 bits

    // --- registry ---

    // The new ID, in front of the layer's older widgets; the widget is the
    // registry's from now on. A widget already registered keeps its ID. -1
    // for null, a layer outside 0..32 or a full layer.
    static int AddWidget(cWidget* w, int layer);
    // Null for an invalid ID or an empty slot.
    static cWidget* GetWidget(int id);
    // The serial of the registration at id; 0 for an invalid ID or an empty slot.
    static uint64_t GetWidgetSerial(int id);
    static int GetWidgetID(const cWidget* w);     // -1 for null or unregistered
    static int GetWidgetLayer(const cWidget* w);  // -1 for null or unregistered

    // Unregisters, and deletes with del (queued while the registry iterates).
    static void FreeWidget(int id, bool del);
    static void FreeWidget(const cWidget* w, bool del);
    // Deletes every widget whose IsDead answers true.
    static void FreeDead();
    static void FreeLayer(int layer);
    static void FreeAll();

    // Moves the widget in front of its layer and tells it (queued while the
    // registry iterates).
    static void BringToFront(int id);
    static void BringToFront(const cWidget* w);

    // --- capture: only taken while no widget holds it ---

    static void SetCapture();  // the widget whose handler is running
    static void SetCapture(const cWidget* w);
    static void SetCapture(int id);
    static void ReleaseCapture();
    static bool IsCaptured();
    static bool IsCaptured(int id);
    static bool IsCaptured(const cWidget* w);

    // --- layers (a layer outside 0..32 yields layer 0's list) ---

    static cList<cWidget*>* GetLayer(int layer);  // slot table; null for an empty slot
    static cList<int>* GetLayerFreeSlots(int layer);
    static cList<int>* GetLayerOrder(int layer);  // slots from back to front

    // Runs the queued deletions, then the queued raises.
    static void ApplyWithinCriticalSectionQueries();

    // --- once a frame ---

    // Frees the dead, picks the hot widget, sets the cursor and the tooltip,
    // then dispatches every queued event: key, mouse and character events to
    // the captured widget, then front to back until one takes it; touch, pen
    // and gesture events to every widget.
    static void HandleInputEvents();
    // OnRender of one layer's widgets back to front (every layer for -1).
    // Layer 4 draws the tooltip last.
    static void Render(int layer);

private:
    static bool Resolve(int id, int* layer, int* slot);
    template <typename Visit>
    static void VisitFrontToBack(const cWidget* skip, Visit visit);
    static cWidget* FindHot(cWidget* captured);
    static void UpdateToolTip(cWidget* captured, cWidget* hot);
    static void Dispatch(const cInputEvent& e);
    static bool OfferKeyMouse(cWidget* w, const cInputKeyMouse& e);
    static void OfferOthers(const cInputEvent& e);
    static void Unregister(int layer, int slot);
    static void EnterIteration() { s_Depth++; }
    static void LeaveIteration();
    static void DrawToolTip();

    static cList<cWidget*> s_Layers[LayerCount];
    static cList<uint64_t> s_Serials[LayerCount];  // of each slot's registration; read only while it holds one
    static uint64_t s_LastSerial;
    static cList<int> s_FreeSlots[LayerCount];  // a stack
    static cList<int> s_Order[LayerCount];      // back (first) to front (last)
    static int m_idSendTo;                      // holds the capture; -1 none
    static int m_idCurProcessing;               // whose handler the dispatcher calls
    static int s_Depth;                         // nested passes under way; queues while > 0
    static cList<int> s_ToFree;
    static cList<int> s_BringToFront;
    static cStr s_ToolTipStr;  // shown text; empty when none
    static cVec2 s_ToolTipPos;
    static const cTheme* s_ToolTipTheme;
    static const cWidget* s_ToolTipBlock;  // its tooltip is suppressed
    static float s_ToolTipLagSec;          // remaining delay, 0..cTheme::ToolTipDelaySec
};

}  // namespace orvex
