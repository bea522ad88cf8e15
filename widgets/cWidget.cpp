// The do-nothing defaults of the widget handlers.
#include "widgets/cWidget.h"

#include "widgets/cWidgets.h"

namespace orvex {

bool cWidget::OnButtonDown(int) { return false; }
bool cWidget::OnButtonUp(int) { return false; }
// Mouse moves and characters are consumed by default while captured; buttons are not, so they
// reach widgets behind.
bool cWidget::OnMouseMove() { return cWidgets::IsCaptured(this); }
bool cWidget::OnChar(int, int) { return cWidgets::IsCaptured(this); }
void cWidget::OnTouchDown(int, const cVec2&) {}
void cWidget::OnTouchMove(int, const cVec2&, const cVec2&) {}
void cWidget::OnTouchUp(int) {}
void cWidget::OnGestureDown(cGestureType::Enum, const cVec2&) {}
void cWidget::OnGestureMove(const cVec2&, const cVec2&, float, float) {}
void cWidget::OnGestureUp() {}
void cWidget::OnPenDown(bool, const cVec2&, float) {}
void cWidget::OnPenMove(const cVec2&, const cVec2&, float) {}
void cWidget::OnPenUp() {}
void cWidget::OnRender() {}
// FreeDead deletes each registered widget returning true at the start of every input pass.
bool cWidget::IsDead() { return false; }
bool cWidget::IsHot(bool) { return false; }
bool cWidget::OnSetCursor(cInput::Cursor::Enum*) { return false; }
// Offering no tooltip lets UpdateToolTip grow the delay back toward its maximum.
bool cWidget::OnSetToolTip(cStr*, const cTheme**) { return false; }
void cWidget::OnBringToFront() {}

}  // namespace orvex
