/*
 * Builds a ranged slider out of four child windows: a value edit, a minimum edit, a maximum edit
 * and a slider, all bound to the caller's value and range storage. AddParts adds them in that
 * fixed order, and the getters read them back by position in Children. After the children exist,
 * LinkRange points the minimum and maximum edits at each other. CalcRelBounds puts the three edits
 * in one row with the slider a row below, and CalcRects lays the composite out again on every
 * render.
 */
#include "widgets/cSliderRanged.h"

#include "widgets/cControl.h"
#include "widgets/cEdit.h"
#include "widgets/cSlider.h"

namespace orvex {

/* ==== cSliderRanged ==== */

namespace {

void SetLimits(cEdit* edit, int* min, int* max) {
    edit->IntMin = min;
    edit->IntMax = max;
}

void SetLimits(cEdit* edit, float* min, float* max) {
    edit->FloatMin = min;
    edit->FloatMax = max;
}

template <class T>
void AddParts(cSliderRanged* r, cWnd* parent, T* value, T* min, T* max, const char* caption, bool visible,
              bool enabled) {
    cControl::Place(r, parent, 0, 0, 0, visible, enabled);
    cEdit* valueEdit = new cEdit(parent, value, caption, 0, 0, 0, visible, enabled);
    // Only the value edit gets the caller's range pointers as limits; the range edits are limited
    // by LinkRange instead.
    SetLimits(valueEdit, min, max);
    r->AddChild(valueEdit);
    r->AddChild(new cEdit(parent, min, nullptr, 0, 0, 0, visible, enabled));
    r->AddChild(new cEdit(parent, max, nullptr, 0, 0, 0, visible, enabled));
    // The slider reads the same value, min and max storage as the edits, so a change made in any
    // of them shows in the others.
    r->AddChild(new cSlider(parent, value, min, max, nullptr, 0, 0, 0, visible, enabled));
}

}  // namespace

cSliderRanged::cSliderRanged(cWnd* parent, int* value, int* min, int* max, const char* caption, bool visible,
                             bool enabled)
    : RelBounds(cRect::Empty) {
    AddParts(this, parent, value, min, max, caption, visible, enabled);
    LinkRange();
}

cSliderRanged::cSliderRanged(cWnd* parent, float* value, float* min, float* max, const char* caption, bool visible,
                             bool enabled)
    : RelBounds(cRect::Empty) {
    AddParts(this, parent, value, min, max, caption, visible, enabled);
    LinkRange();
}

cSliderRanged::~cSliderRanged() {}

void cSliderRanged::LinkRange() {
    GetMinEdit()->Upper = GetMaxEdit();
    GetMaxEdit()->Lower = GetMinEdit();
}

int cSliderRanged::GetType() const { return Types::SliderRanged; }
cRect cSliderRanged::GetRelBounds() { return RelBounds; }
// Indexes 0 to 3 follow the order of the AddChild calls in AddParts, so reordering those calls
// breaks these casts.
cEdit* cSliderRanged::GetValueEdit() const { return static_cast<cEdit*>(Children[0]); }
cEdit* cSliderRanged::GetMinEdit() const { return static_cast<cEdit*>(Children[1]); }
cEdit* cSliderRanged::GetMaxEdit() const { return static_cast<cEdit*>(Children[2]); }
cSlider* cSliderRanged::GetSlider() const { return static_cast<cSlider*>(Children[3]); }

void cSliderRanged::OnRender() { CalcRects(); }
void cSliderRanged::CalcRects() { cControl::LayOutComposite(this); }

void cSliderRanged::CalcRelBounds() {
    const cTheme& t = GetTheme();
    // The width of a numeric edit with its text inset on both sides; for example, inset 3 and
    // number width 50 give 56.
    float fieldWidth = 2 * t.EditTextInset + t.EditNumberWidth;
    cRect value = cControl::PlaceChild(GetValueEdit(), Pos.x, Pos.y, Align);
    // The maximum edit ends flush with the slider's right end; with SliderWidth 200 and field
    // width 56 it starts at Pos.x + 144.
    cRect max = cControl::PlaceChild(GetMaxEdit(), Pos.x + t.SliderWidth - fieldWidth, Pos.y, Align);
    // Two field widths and a gap back from the row's end, so the minimum edit ends one PartGap
    // before the maximum edit; with gap 4 it starts at Pos.x + 84.
    cControl::PlaceChild(GetMinEdit(), Pos.x + t.SliderWidth - 2 * max.Width() - t.PartGap, Pos.y, Align);
    // One row lower by the value edit's height plus RowSpacing.
    cRect slider = cControl::PlaceChild(GetSlider(), Pos.x, Pos.y - (value.Height() + t.RowSpacing), Align);
    RelBounds = cControl::Union(value, slider);
}

}  // namespace orvex
