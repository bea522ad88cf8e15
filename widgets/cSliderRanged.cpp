#include "widgets/cSliderRanged.h"

#include "widgets/cControl.h"
#include "widgets/cEdit.h"
#include "widgets/cSlider.h"

namespace orvex {

/* ==== cSliderRanged ==== */

cSliderRanged::cSliderRanged(cWnd* parent, int* value, int* min, int* max, const char* caption, bool visible,
                             bool enabled)
    : RelBounds(cRect::Empty) {
    cControl::Place(this, parent, 0, 0, 0, visible, enabled);
    cEdit* valueEdit = new cEdit(parent, value, caption, 0, 0, 0, visible, enabled);
    valueEdit->IntMin = min;
    valueEdit->IntMax = max;
    AddChild(valueEdit);
    AddChild(new cEdit(parent, min, nullptr, 0, 0, 0, visible, enabled));
    AddChild(new cEdit(parent, max, nullptr, 0, 0, 0, visible, enabled));
    AddChild(new cSlider(parent, value, min, max, nullptr, 0, 0, 0, visible, enabled));
    LinkRange();
}

cSliderRanged::cSliderRanged(cWnd* parent, float* value, float* min, float* max, const char* caption, bool visible,
                             bool enabled)
    : RelBounds(cRect::Empty) {
    cControl::Place(this, parent, 0, 0, 0, visible, enabled);
    cEdit* valueEdit = new cEdit(parent, value, caption, 0, 0, 0, visible, enabled);
    valueEdit->FloatMin = min;
    valueEdit->FloatMax = max;
    AddChild(valueEdit);
    AddChild(new cEdit(parent, min, nullptr, 0, 0, 0, visible, enabled));
    AddChild(new cEdit(parent, max, nullptr, 0, 0, 0, visible, enabled));
    AddChild(new cSlider(parent, value, min, max, nullptr, 0, 0, 0, visible, enabled));
    LinkRange();
}

cSliderRanged::~cSliderRanged() {}

void cSliderRanged::LinkRange() {
    GetMinEdit()->Upper = GetMaxEdit();
    GetMaxEdit()->Lower = GetMinEdit();
}

int cSliderRanged::GetType() const { return Types::SliderRanged; }
cRect cSliderRanged::GetRelBounds() { return RelBounds; }
cEdit* cSliderRanged::GetValueEdit() const { return static_cast<cEdit*>(Children[0]); }
cEdit* cSliderRanged::GetMinEdit() const { return static_cast<cEdit*>(Children[1]); }
cEdit* cSliderRanged::GetMaxEdit() const { return static_cast<cEdit*>(Children[2]); }
cSlider* cSliderRanged::GetSlider() const { return static_cast<cSlider*>(Children[3]); }

void cSliderRanged::OnRender() { CalcRects(); }
void cSliderRanged::CalcRects() { cControl::LayOutComposite(this); }

void cSliderRanged::CalcRelBounds() {
    const cTheme& t = GetTheme();
    float fieldWidth = 2 * t.EditTextInset + t.EditNumberWidth;
    cRect value = cControl::PlaceChild(GetValueEdit(), Pos.x, Pos.y, Align);
    cRect max = cControl::PlaceChild(GetMaxEdit(), Pos.x + t.SliderWidth - fieldWidth, Pos.y, Align);
    cControl::PlaceChild(GetMinEdit(), Pos.x + t.SliderWidth - 2 * max.Width() - t.PartGap, Pos.y, Align);
    cRect slider = cControl::PlaceChild(GetSlider(), Pos.x, Pos.y - (value.Height() + t.RowSpacing), Align);
    RelBounds = cControl::Union(value, slider);
}

}  // namespace orvex
