/*
 * Builds and places an edit box beside a slider, both bound to one int or float and the same min
 * and max pointers. One template, AddParts, serves both constructors: it places this window, then
 * creates the edit and the slider and adds them as children in that order, which GetEdit (index 0)
 * and GetSlider (index 1) depend on. Layout runs through cControl::LayOutComposite, with
 * CalcRelBounds putting the slider after a number-width edit and shifting the edit to the slider's
 * vertical middle.
 */
#include "widgets/cEditSlider.h"

#include "widgets/cControl.h"
#include "widgets/cEdit.h"
#include "widgets/cSlider.h"

namespace orvex {

/* ==== cEditSlider ==== */

namespace {

// The edit only reads its limits; its pointers are not const because the
// ranged slider's limits are edited.
void SetLimits(cEdit* edit, const int* min, const int* max) {
    edit->IntMin = const_cast<int*>(min);
    edit->IntMax = const_cast<int*>(max);
}

void SetLimits(cEdit* edit, const float* min, const float* max) {
    edit->FloatMin = const_cast<float*>(min);
    edit->FloatMax = const_cast<float*>(max);
}

template <class T>
void AddParts(cEditSlider* es, cWnd* parent, T* value, const T* min, const T* max, const char* caption, bool visible,
              bool enabled) {
    cControl::Place(es, parent, 0, 0, 0, visible, enabled);
    cEdit* edit = new cEdit(parent, value, caption, 0, 0, 0, visible, enabled);
    SetLimits(edit, min, max);
    es->AddChild(edit);
    // The slider receives the same value and limit pointers as the edit, so both read one range.
    cSlider* slider = new cSlider(parent, value, min, max, nullptr, 0, 0, 0, visible, enabled);
    slider->InEditSlider = true;
    es->AddChild(slider);
}

}  // namespace

cEditSlider::cEditSlider(cWnd* parent, int* value, const int* min, const int* max, const char* caption,
                         bool visible, bool enabled)
    : RelBounds(cRect::Empty) {
    AddParts(this, parent, value, min, max, caption, visible, enabled);
}

cEditSlider::cEditSlider(cWnd* parent, float* value, const float* min, const float* max, const char* caption,
                         bool visible, bool enabled)
    : RelBounds(cRect::Empty) {
    AddParts(this, parent, value, min, max, caption, visible, enabled);
}

cEditSlider::~cEditSlider() {}

int cEditSlider::GetType() const { return Types::EditSlider; }
cRect cEditSlider::GetRelBounds() { return RelBounds; }
// Index 0 holds the edit because AddParts adds it first.
cEdit* cEditSlider::GetEdit() const { return static_cast<cEdit*>(Children[0]); }
cSlider* cEditSlider::GetSlider() const { return static_cast<cSlider*>(Children[1]); }

void cEditSlider::OnRender() { CalcRects(); }
void cEditSlider::CalcRects() { cControl::LayOutComposite(this); }

void cEditSlider::CalcRelBounds() {
    cVec2 corner;
    // Without a content corner RelBounds keeps its last value.
    if (!cControl::ContentCorner(this, &corner)) return;
    const cTheme& t = GetTheme();
    // Example: number width 60, inset 4 and part gap 6 put the slider at Pos.x + 74.
    float sliderX = Pos.x + t.EditNumberWidth + 2 * t.EditTextInset + t.PartGap;
    cRect slider = cControl::PlaceChild(GetSlider(), sliderX, Pos.y, Align);
    // The edit is moved by half the height difference so the two share a middle: slider 30 high
    // and edit 20 give Pos.y - 5.
    cRect edit = cControl::PlaceChild(GetEdit(), Pos.x, Pos.y - slider.Height() / 2 + t.EditHeight / 2, Align);
    RelBounds = cControl::Union(edit, slider);
}

}  // namespace orvex
