/*
 * Builds a row of two to four edit boxes, each bound to one element of a caller's int or float
 * array, and lays them out side by side. AddEdits clamps the count, places this window and adds
 * the edits in order, giving the caption to the first only; GetType and GetEdit(k) depend on that
 * count and order. CalcRelBounds steps each edit right by one number field plus a gap.
 */
#include "widgets/cEditVec.h"

#include "widgets/cControl.h"
#include "widgets/cEdit.h"

namespace orvex {

/* ==== cEditVec ==== */

cEditVec::cEditVec(int count, cWnd* parent, float* values, const char* caption, bool visible, bool enabled) {
    AddEdits(count, parent, values, caption, visible, enabled);
}

cEditVec::cEditVec(int count, cWnd* parent, int* values, const char* caption, bool visible, bool enabled) {
    AddEdits(count, parent, values, caption, visible, enabled);
}

template <class T>
void cEditVec::AddEdits(int count, cWnd* parent, T* values, const char* caption, bool visible, bool enabled) {
    // Examples: 7 becomes 4, 0 becomes 2.
    Count = count < 2 ? 2 : count > 4 ? 4 : count;
    RelBounds = cRect::Empty;
    cControl::Place(this, parent, 0, 0, 0, visible, enabled);
    for (int k = 0; k < Count; k++)
        AddChild(new cEdit(parent, values + k, k == 0 ? caption : nullptr, 0, 0, 0, visible, enabled));
}

cEditVec::~cEditVec() {}

int cEditVec::GetType() const { return Count < 3 ? Types::EditVec2 : Count == 3 ? Types::EditVec3 : Types::EditVec4; }
cRect cEditVec::GetRelBounds() { return RelBounds; }
cEdit* cEditVec::GetEdit(int k) const { return static_cast<cEdit*>(Children[k]); }

void cEditVec::OnRender() { CalcRects(); }
void cEditVec::CalcRects() { cControl::LayOutComposite(this); }

void cEditVec::CalcRelBounds() {
    const cTheme& t = GetTheme();
    // Example: inset 4, number width 60, gap 6 give a step of 74, so the third edit sits at Pos.x
    // + 148.
    float step = 2 * t.EditTextInset + t.EditNumberWidth + t.PartGap;
    cRect first = cRect::Empty, last = cRect::Empty;
    for (int k = 0; k < Children.Count(); k++) {
        last = cControl::PlaceChild(Children[k], Pos.x + k * step, Pos.y, Align);
        if (k == 0) first = last;
    }
    // All edits share Pos.y and Align, so the union of the first and last spans the whole row.
    RelBounds = cControl::Union(first, last);
}

}  // namespace orvex
