/*
 * Edits a bound float or int between a bound minimum and maximum, through a draggable track, step
 * keys and jumps to either end. Each constructor fills one pointer triple and nulls the other, and
 * every value method branches on IsInt. To drag, OnButtonDown captures, each CalcRects projects
 * the mouse onto the track and writes the value, and OnButtonUp releases and reports the change to
 * the parent. For key sliding, OnChar steps once and captures until OnButtonUp sees the same key
 * released. The member Args is filled partly during layout and partly in OnRender.
 */
#include "widgets/cSlider.h"

#include <cmath>
#include <cstdio>
#include <cstdint>

#include "foundation/cSeg.h"
#include "foundation/cTimer.h"
#include "platform/cInput.h"
#include "render/cRender.h"
#include "widgets/cControl.h"
#include "widgets/cWndRects.h"
#include "widgets/cWidgets.h"

namespace orvex {

namespace {

// Key codes the slider answers beyond those cInputCode names.
const int kAdd = 88;
const int kSubtract = 89;
const int kLeftThumbLeft = 109;
const int kLeftThumbRight = 110;
const int kRightThumbLeft = 114;
const int kRightThumbRight = 115;

bool IsStepKey(int key) {
    return key == cInputCode::Left || key == cInputCode::Right || key == kLeftThumbLeft || key == kLeftThumbRight ||
           key == kRightThumbLeft || key == kRightThumbRight;
}

bool StepsDown(int key) { return key == cInputCode::Left || key == kLeftThumbLeft || key == kRightThumbLeft; }

int64_t ClampInt64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

/* ==== cSlider: construction ==== */

cSlider::cSlider(cWnd* parent, float* value, const float* min, const float* max, const char* caption, float x,
                 float y, int align, bool visible, bool enabled)
    : FloatValue(value), FloatMin(min), FloatMax(max), IntValue(nullptr), IntMin(nullptr), IntMax(nullptr) {
    Init(parent, caption, x, y, align, visible, enabled);
}

cSlider::cSlider(cWnd* parent, int* value, const int* min, const int* max, const char* caption, float x, float y,
                 int align, bool visible, bool enabled)
    : FloatValue(nullptr), FloatMin(nullptr), FloatMax(nullptr), IntValue(value), IntMin(min), IntMax(max) {
    Init(parent, caption, x, y, align, visible, enabled);
}

void cSlider::Init(cWnd* parent, const char* caption, float x, float y, int align, bool visible, bool enabled) {
    StartFloat = 0;
    StartInt = 0;
    Caption = caption ? caption : "";
    HotTend = HotTarget = 0;
    RightHit = BoxRel = CaptionRel = CaptionRect = CaptionClip = RelBounds = cRect::Empty;
    Transform = cMat4::Identity;
    LeftWidth = RightWidth = 0;
    InEditSlider = false;
    KeySliding = false;
    SlideKey = -1;
    cControl::Place(this, parent, x, y, align, visible, enabled);
    GrowthTend = GrowthTarget = GetTheme().NormalGrowth;
    // The end-state tend starts settled, so a slider created at its maximum does not animate in.
    FullTend = FullTarget = IsAtMax() ? 1.0f : 0.0f;
}

cSlider::~cSlider() {}

int cSlider::GetType() const { return Types::Slider; }
cRect cSlider::GetRelBounds() { return RelBounds; }
bool cSlider::GetTabStop() const { return true; }

/* ==== cSlider: values ==== */

float cSlider::Fraction() const {
    double v, lo, hi;
    if (IsInt()) {
        v = *IntValue, lo = *IntMin, hi = *IntMax;
    } else {
        v = *FloatValue, lo = *FloatMin, hi = *FloatMax;
    }
    // An empty range reads as full once the value reaches it, and as empty before that.
    if (hi == lo) return v >= hi ? 1.0f : 0.0f;
    double f = (v - lo) / (hi - lo);
    // Example: range 0..10 with value 15 gives 1.5, drawn as 1; negative results draw as 0.
    if (!(f > 0)) return 0.0f;  // NaN too
    return f > 1 ? 1.0f : float(f);
}

bool cSlider::IsAtMax() const { return IsInt() ? *IntValue >= *IntMax : *FloatValue >= *FloatMax; }

cStr cSlider::Format(int v) const {
    char text[16];
    snprintf(text, sizeof(text), "%d", v);
    return cStr(text);
}

cStr cSlider::Format(float v) const { return cStr::ToString(v, GetTheme().SliderDecimals); }

cStr cSlider::ValueText() const { return IsInt() ? Format(*IntValue) : Format(*FloatValue); }

void cSlider::SetFromTrack(float t) {
    if (IsInt()) {
        double lo = *IntMin, hi = *IntMax;
        // Example: range 0..10 and track 0.34 give floor(3.4+0.5) = 3. Clamping between the
        // smaller and the larger end keeps the result inside even when min exceeds max.
        double v = std::floor(t * (hi - lo) + lo + 0.5);
        *IntValue = int(std::fmin(std::fmax(v, std::fmin(lo, hi)), std::fmax(lo, hi)));
    } else {
        *FloatValue = t * (*FloatMax - *FloatMin) + *FloatMin;
    }
}

void cSlider::SetToMax() {
    if (IsInt()) *IntValue = *IntMax;
    else *FloatValue = *FloatMax;
}

void cSlider::SetToMin() {
    if (IsInt()) *IntValue = *IntMin;
    else *FloatValue = *FloatMin;
}

void cSlider::HandleSliding(int key) {
    const cTheme& t = GetTheme();
    bool down = StepsDown(key);
    if (IsInt()) {
        int64_t lo = *IntMin, hi = *IntMax;
        // The range is split into SliderKeySteps parts, with a step of at least 1. Example: 0..100
        // with 10 steps moves by 10, and 95 stepping up stops at 100. Working in int64 keeps the
        // range and the sum from overflowing int.
        int64_t step = (hi - lo) / (t.SliderKeySteps > 0 ? t.SliderKeySteps : 1);
        if (step < 1) step = 1;
        int64_t v = *IntValue + (down ? -step : step);
        if (v < lo) v = lo;
        if (v > hi) v = hi;
        *IntValue = int(ClampInt64(v, INT32_MIN, INT32_MAX));
    } else {
        float step = (*FloatMax - *FloatMin) / t.SliderFloatKeySteps;
        float v = *FloatValue + (down ? -step : step);
        if (v < *FloatMin) v = *FloatMin;
        if (v > *FloatMax) v = *FloatMax;
        *FloatValue = v;
    }
}

/* ==== cSlider: layout ==== */

void cSlider::CalcRelBounds() {
    const cTheme& t = GetTheme();
    // Layout refreshes the caption and end texts every pass, because the bound limits may change.
    Args.Text = Caption;
    Args.MinText = IsInt() ? Format(*IntMin) : Format(*FloatMin);
    Args.MaxText = IsInt() ? Format(*IntMax) : Format(*FloatMax);
    int font = t.SliderFontID;
    float wMin = cRender::MeasureStringCells(font, Args.MinText).Width();
    float wMax = cRender::MeasureStringCells(font, Args.MaxText).Width();
    float wCaption = cRender::MeasureStringCells(font, Caption).Width();
    float wRef = cRender::MeasureStringCells(font, t.SliderValueSeparator).Width();
    float wBoth = std::fmax(wMin, wMax);
    float pad = t.SliderTextPadding;

    LeftWidth = t.SliderLeftWidth;
    // The side widths widen, in some modes, to fit the minimum text, the wider end text or the
    // maximum text, with padding on both sides.
    if (t.SliderLeftMode == 1) LeftWidth = std::fmax(LeftWidth, wMin + 2 * pad);
    if (t.SliderLeftMode == 3) LeftWidth = std::fmax(LeftWidth, wBoth + 2 * pad);
    RightWidth = t.SliderRightWidth;
    if (t.SliderRightMode == 3) RightWidth = std::fmax(RightWidth, wBoth + 2 * pad);
    if (t.SliderRightMode == 2) RightWidth = std::fmax(RightWidth, wMax + 2 * pad);

    float width = t.SliderWidth;
    // Inside an edit slider the number field and its gap come off the width.
    if (InEditSlider) width -= 2 * t.EditTextInset + t.EditNumberWidth + t.PartGap;
    float middle = width - t.SliderLeftWidth - t.SliderRightWidth;
    // Mode 5 sizes the middle for the end text, the separator and the caption, and mode 3 for the
    // end text alone; in every mode the box stays at least width wide.
    if (t.SliderMiddleMode == 5) middle = wBoth + wRef + wCaption + 2 * pad;
    if (t.SliderMiddleMode == 3) middle = wBoth + 2 * pad;

    BoxRel = cRect(0, 0, std::fmax(middle + LeftWidth + RightWidth, width), t.SliderHeight);
    BoxRel.AlignPoint(Align, Pos.x, Pos.y);
    if (t.SliderCaptionLeft && !Caption.IsEmpty()) {
        float w = 2 * t.CaptionGap + wCaption;
        // The caption sits left of the box, as tall as it, with CaptionGap on both sides of its
        // text.
        CaptionRel = cRect(BoxRel.Left - w, BoxRel.Top, BoxRel.Left, BoxRel.Top + t.SliderHeight);
        RelBounds = cControl::Union(CaptionRel, BoxRel);
    } else {
        CaptionRel = cRect::Empty;
        RelBounds = BoxRel;
    }
}

void cSlider::CalcRects() {
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRelBounds();
    const cTheme& t = GetTheme();
    cRect box = WndRects::Moved(BoxRel, corner.x, corner.y);
    Args.Rect = box;
    Transform = cControl::Growth(box, GrowthTend);
    // The mouse is mapped onto the track at the fixed hot size, whatever the current growth is.
    cMat4 hot = cControl::Growth(box, t.HotGrowth);
    Bounds = cControl::Transform(Transform, box);
    ClientArea = box;
    Args.LeftRect = cRect(box.Left, box.Top, box.Left + LeftWidth, box.Bottom);
    Args.RightRect = cRect(box.Right - RightWidth, box.Top, box.Right, box.Bottom);

    float cy = 0.5f * (box.Top + box.Bottom);
    float sx = box.Left + LeftWidth, ex = box.Right - RightWidth;
    float length = std::fabs(ex - sx);
    // A track with no length ends layout here, leaving RightHit, the fill, the caption rects and
    // cWnd::CalcRects untouched.
    if (length <= 0.001f) return;
    if (cWidgets::IsCaptured(this) && !KeySliding) {
        cVec2 s = cControl::Transform(hot, sx, cy), e = cControl::Transform(hot, ex, cy);
        cSeg seg;
        seg.SetFromEnds(cVec3(s.x, s.y, 0), cVec3(e.x, e.y, 0), 0.001f);
        cVec2 mouse = cInput::GetMousePosition();
        // The parameter of the mouse's projection onto the track, clamped to 0..1, sets the value;
        // a mouse three quarters along sets 0.75 of the range.
        float along = seg.ProjectPoint(cSeg::Segment, cVec3(mouse.x, mouse.y, 0)).T;
        SetFromTrack(std::fmin(std::fmax(along, 0.0f), 1.0f));
    }
    RightHit = cControl::Transform(Transform, Args.RightRect);
    // The fill spans the left part plus the track length times the fraction.
    Args.CaptionRect = cRect(box.Left, box.Top, box.Left + length * Fraction() + LeftWidth, box.Bottom);
    cWnd::CalcRects();
    CaptionRect = WndRects::Rounded(WndRects::Moved(CaptionRel, corner.x, corner.y));
    CaptionClip = WndRects::Intersect(CaptionRect, Parent->ChildClip);
}

/* ==== cSlider: input ==== */

void cSlider::GoIdleWhenUnusable() {
    // Losing the capture because the slider became unusable ends key sliding too.
    if (cControl::DropCaptureWhenUnusable(this)) {
        KeySliding = false;
        SlideKey = -1;
    }
}

bool cSlider::IsHot(bool claimed) {
    GoIdleWhenUnusable();
    const cTheme& t = GetTheme();
    bool hot = cControl::IsHot(this, claimed, true);
    bool lit = hot || HasFocus(this);
    HotTarget = lit ? 1.0f : 0.0f;
    GrowthTarget = KeySliding ? t.PressedGrowth : lit ? t.HotGrowth : t.NormalGrowth;
    bool overRight = hot && WndRects::Contains(RightHit, cInput::GetMousePosition());
    // The end state shows at the maximum, and also while the mouse is over the right part.
    FullTarget = IsAtMax() || overRight ? 1.0f : 0.0f;
    cControl::FollowMouse(this, hot);
    return hot;
}

bool cSlider::OnButtonDown(int key) {
    GoIdleWhenUnusable();
    if (!cControl::IsUsable(this) || !Parent) return false;
    if (cWidgets::IsCaptured(this)) return true;
    cVec2 mouse = cInput::GetMousePosition();
    bool inside = WndRects::Contains(Clip, mouse);
    if ((key == kAdd || key == kSubtract) && HasFocus(this)) {
        if (key == kAdd) SetToMax();
        else SetToMin();
        return true;
    }
    if (key == cInputCode::LeftButton && inside) {
        cWidgets::SetCapture(this);
        if (!Parent->IsActive()) Parent->Activate();
        SetFocus(this);
        // The start value is kept so that the release can report the old and new values.
        if (IsInt()) StartInt = *IntValue;
        else StartFloat = *FloatValue;
        return true;
    }
    bool button = key == cInputCode::LeftButton || key == cInputCode::RightButton;
    // A button press inside the slider or on its caption focuses it but leaves the press
    // unclaimed.
    if (button && (inside || WndRects::Contains(CaptionClip, mouse))) SetFocus(this);
    return false;
}

bool cSlider::OnButtonUp(int key) {
    if (!cWidgets::IsCaptured(this)) return false;
    // During key sliding only the release of the sliding key ends the capture.
    if (KeySliding) {
        if (key == SlideKey) {
            cWidgets::ReleaseCapture();
            KeySliding = false;
            SlideKey = -1;
        }
        return true;
    }
    if (key != cInputCode::LeftButton) return true;
    cWidgets::ReleaseCapture();
    int id = cWidgets::GetWidgetID(this);
    // The parent hears only of a real change, with pointers to the start value and the current
    // value.
    if (IsInt() && *IntValue != StartInt) Parent->MsgProc(id, Msgs::SliderIntChanged, &StartInt, IntValue);
    if (!IsInt() && *FloatValue != StartFloat) Parent->MsgProc(id, Msgs::SliderFloatChanged, &StartFloat, FloatValue);
    StartInt = 0;
    StartFloat = 0;
    return true;
}

bool cSlider::OnChar(int, int key) {
    GoIdleWhenUnusable();
    if (!cControl::IsUsable(this)) return false;
    // While captured, repeats of the sliding key step again and every other key is swallowed.
    if (cWidgets::IsCaptured(this)) {
        if (KeySliding && key == SlideKey) HandleSliding(key);
        return true;
    }
    if (!IsStepKey(key) || !HasFocus(this)) return false;
    HandleSliding(key);
    // The first step key moves the value at once, and the capture then holds until that key is
    // released.
    cWidgets::SetCapture(this);
    KeySliding = true;
    SlideKey = key;
    return true;
}

/* ==== cSlider: drawing ==== */

void cSlider::CalcTends() {
    cControl::StepTends(this, &HotTend, HotTarget, &GrowthTend, GrowthTarget);
    StepTend(&FullTend, FullTarget, GetTheme().HotRate, cTimer::GetFrameTimeSec());
    cWnd::CalcTends();
}

void cSlider::OnRender() {
    CalcTends();
    cVec2 corner;
    if (!cControl::ContentCorner(this, &corner)) return;
    CalcRects();
    Args.Part = cTheme::Parts::Slider;
    // The caption slot carries the formatted current value, and AuxRect carries the caption box.
    Args.Caption = ValueText();
    Args.Hot = HotTend;
    Args.StateTend = FullTend;
    Args.AuxRect = CaptionRect;
    Args.World = Transform;
    Args.Pressed = cWidgets::IsCaptured(this);
    cControl::SetCommonArgs(this, &Args);
    GetTheme().Draw(Args);
}

}  // namespace orvex
