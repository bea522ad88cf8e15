// cSlider: a horizontal slider bound to a caller's int or float and to the
// caller's minimum and maximum, read every frame. A left-button drag sets
// the value and reports it once, on release; keys step it silently.
#pragma once

#include "foundation/cMat4.h"
#include "widgets/cWnd.h"

namespace orvex {

/*
================================================================================
cSlider

Exactly one binding (int or float) is set. A range whose maximum equals its
minimum, or lies below it, is drawn and stepped without dividing by zero;
int arithmetic over the range runs in 64 bits or double and is clamped back,
so ranges wider than INT_MAX do not overflow.
================================================================================
*/
class cSlider : public cWnd {
public:
    float* FloatValue;  // float binding and range; null for an int slider
    const float* FloatMin;
    const float* FloatMax;
    float StartFloat;  // value at the left-button press
    int* IntValue;     // int binding and range; null for a float slider
    const int* IntMin;
    const int* IntMax;
    cStr Caption;
    int StartInt;
    float HotTend, HotTarget;        // 0..1
    float GrowthTend, GrowthTarget;  // pixels
    float FullTend, FullTarget;      // the right part lit: 0..1
    cRect RightHit;     // the right part through Transform
    cRect BoxRel;       // in the parent's content
    cRect CaptionRel;   // relative; empty without a caption beside
    cRect CaptionRect;  // absolute, rounded
    cRect CaptionClip;  // CaptionRect within the parent's child clip
    cMat4 Transform;    // the growth about the box centre
    cTheme::DrawArgs Args;  // rectangles and texts from layout, the rest from drawing
    float LeftWidth, RightWidth;
    bool InEditSlider;  // shortened by the width of the edit beside it
    bool KeySliding;    // the capture is held for a keyboard step
    int SlideKey;       // the key that started stepping; -1 none
    cRect RelBounds;    // box and caption

    // The owner adds the slider with parent->AddChild.
    cSlider(cWnd* parent, float* value, const float* min, const float* max, const char* caption, float x, float y,
            int align, bool visible, bool enabled);
    cSlider(cWnd* parent, int* value, const int* min, const int* max, const char* caption, float x, float y,
            int align, bool visible, bool enabled);
    ~cSlider() override;

    // One keyboard step: down for the left keys, up for every other.
    void HandleSliding(int key);

    bool OnButtonDown(int key) override;
    bool OnButtonUp(int key) override;
    bool OnChar(int ch, int key) override;
    void OnRender() override;
    bool IsHot(bool claimed) override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;
    bool GetTabStop() const override;

    void CalcTends();

    bool IsInt() const { return IntValue != nullptr; }
    // Where the value stands in its range, 0..1; an empty range gives 0
    // below its maximum and 1 at or above it.
    float Fraction() const;
    bool IsAtMax() const;
    // The value's text: "%d" or the theme's slider decimals.
    cStr ValueText() const;

private:
    void Init(cWnd* parent, const char* caption, float x, float y, int align, bool visible, bool enabled);
    // Sets the value t of the way (0..1) from the minimum to the maximum.
    void SetFromTrack(float t);
    void SetToMax();
    void SetToMin();
    void GoIdleWhenUnusable();
    cStr Format(float v) const;
    cStr Format(int v) const;
};

}  // namespace orvex
