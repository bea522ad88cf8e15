// cEditVec: a row of two to four edit boxes bound to consecutive floats or
// ints of a caller's vector; the first box carries the caption.
#pragma once

#include "widgets/cWnd.h"

namespace orvex {

class cEdit;

/*
================================================================================
cEditVec

A plain window owning its edits, constructed with this window's parent as
theirs: each edit notifies that parent itself. Pos and Align are set by the
owner after construction.
================================================================================
*/
class cEditVec : public cWnd {
public:
    int Count;  // 2..4
    cRect RelBounds;

    // A count below 2 makes two edits, above 4 four. The owner adds the
    // control with parent->AddChild.
    cEditVec(int count, cWnd* parent, float* values, const char* caption, bool visible, bool enabled);
    cEditVec(int count, cWnd* parent, int* values, const char* caption, bool visible, bool enabled);
    ~cEditVec() override;

    void OnRender() override;
    int GetType() const override;
    cRect GetRelBounds() override;
    void CalcRects() override;
    void CalcRelBounds() override;

    cEdit* GetEdit(int k) const;

private:
    template <class T>
    void AddEdits(int count, cWnd* parent, T* values, const char* caption, bool visible, bool enabled);
};

}  // namespace orvex
