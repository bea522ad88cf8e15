// cClassExplorer::Stub: the per-frame exchange with the shown object (the
// owners' enabled and read-only answers, their per-frame processing) and the
// layout loop that settles the generated controls and the tool bar.
#include "explorer/cClassExplorer.h"

#include <cmath>
#include <cstring>

#include "foundation/cMath.h"
#include "widgets/cEdit.h"
#include "widgets/cToolBar.h"

namespace orvex {

/* ==== cClassExplorer::Stub: exchange ==== */

void cClassExplorer::Stub::DoExchange() {
    cClass* runClass = nullptr;
    const char* name = "";  // points into ControlNames: no copy per frame
    bool enabled = true, readOnly = false;
    for (int i = 0; i < Controls.Count(); i++) {
        cClass* cls = ControlClasses[i];
        // The records of one value come in a run: its owner is asked once.
        if (i == 0 || cls != runClass) {
            runClass = cls;
            enabled = true;
            readOnly = false;
            name = ControlNames[i].Ptr();
            const char* cut = std::strstr(name, "::");
            if (cut) name = cut + 2;
            if (cClass* parent = ControlParents[i]) {
                enabled = parent->IsEnabled(name);
                readOnly = parent->IsReadOnly(name);
            }
            if (cls) cls->OnProcess();
        }
        cWnd* control = Controls[i];
        if (!control) continue;
        // A check box named "Enabled" switches its owner on: always usable.
        int type = control->GetType();
        if (type == Types::CheckBox && std::strcmp(name, "Enabled") == 0) enabled = true;
        control->Enabled = enabled;
        if (type == Types::Edit) {
            cEdit* edit = static_cast<cEdit*>(control);
            edit->ReadOnly = readOnly || edit->ForceReadOnly;
        }
    }
}

/* ==== cClassExplorer::Stub: layout ==== */

namespace {

bool Moved(const cRect& a, const cRect& b) {
    return std::fabs(a.Left - b.Left) > cMath::Epsilon || std::fabs(a.Top - b.Top) > cMath::Epsilon ||
           std::fabs(a.Right - b.Right) > cMath::Epsilon || std::fabs(a.Bottom - b.Bottom) > cMath::Epsilon;
}

// A layout that never settles (a scroll bar that comes and goes each pass)
// must not hang the frame: after this many passes the last layout stands.
constexpr int kMaxLayoutPasses = 16;

// One layout pass over windows: true when any of them moved.
bool LayOut(cWnd* const* windows, int count) {
    bool moved = false;
    for (int i = 0; i < count; i++) {
        cWnd* w = windows[i];
        if (!w) continue;
        cRect before = w->Bounds;
        w->CalcRects();
        if (Moved(before, w->Bounds)) moved = true;
    }
    return moved;
}

}  // namespace

void cClassExplorer::Stub::AlignControls() {
    CalcRects();
    for (int pass = 0; pass < kMaxLayoutPasses; pass++) {
        bool moved = LayOut(Controls.Ptr(), Controls.Count());
        CalcRects();
        if (!moved) break;
    }
    if (!ToolBar) return;
    float scroll = ToolBar->ScrollOffset;
    ToolBar->CalcRects();
    for (int pass = 0; pass < kMaxLayoutPasses; pass++) {
        bool moved = LayOut(ToolBar->Children.Ptr(), ToolBar->Children.Count());
        ToolBar->CalcRects();
        if (!moved) break;
    }
    ToolBar->ScrollOffset = scroll;
}

}  // namespace orvex
