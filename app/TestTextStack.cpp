#include "app/TestTextStack.h"

namespace orvex {

// Closer than the gap on both axes.
static bool TooClose(const cRect& a, const cRect& b) {
    const float g = cTestTextStack_Gap;
    return a.Left < b.Right + g && b.Left < a.Right + g && a.Top < b.Bottom + g && b.Top < a.Bottom + g;
}

static cRect Moved(const cRect& r, float dx, float dy) {
    return cRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

// How far [lo, hi] moves along one axis to lie within [min, max]: nothing
// when it does, else to the margin inside the edge it crossed; a span that
// cannot keep the margins is centred, and one longer than the view starts
// at min, where its text begins.
static float ShiftInto(float lo, float hi, float min, float max) {
    if (lo >= min && hi <= max) return 0;
    const float size = hi - lo;
    float to = hi > max ? max - cTestTextStack_EdgeMargin - size : min + cTestTextStack_EdgeMargin;
    if (to < min || to + size > max) to = size <= max - min ? (min + max - size) / 2 : min;
    return to - lo;
}

// Clear of the boxes placed before box i that are of other groups.
static bool ClearOfEarlier(const cRect& r, const int* groups, const cRect* placed, int i) {
    for (int j = 0; j < i; j++)
        if (groups[j] != groups[i] && !placed[j].IsEmpty() && TooClose(r, placed[j])) return false;
    return true;
}

// Lifted onto the highest earlier box at the latest, it clears them all.
void cTestTextStack_Place(const cRect* wanted, const int* groups, cRect* placed, int count, const cRect& view) {
    for (int i = 0; i < count; i++) {
        placed[i] = cRect::Empty;
        const cRect& w = wanted[i];
        if (w.IsEmpty()) continue;
        const float dx = ShiftInto(w.Left, w.Right, view.Left, view.Right);
        const cRect inside = Moved(w, dx, ShiftInto(w.Top, w.Bottom, view.Top, view.Bottom));
        float lift = -1;
        for (int j = -1; j < i; j++) {
            if (j >= 0 && (placed[j].IsEmpty() || groups[j] == groups[i])) continue;
            const float by = j < 0 ? 0 : placed[j].Bottom + cTestTextStack_Gap - inside.Top;
            if (by < 0 || (lift >= 0 && by >= lift)) continue;
            if (ClearOfEarlier(Moved(inside, 0, by), groups, placed, i)) lift = by;
        }
        placed[i] = Moved(inside, 0, lift);
    }
}

}  // namespace orvex
