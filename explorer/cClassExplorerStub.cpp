// cClassExplorer::Stub: construction, placement and destruction of the
// explorer window and the main-menu form, and focusing an object of the
// shown tree. The tool bar: cClassExplorerToolBar.cpp; navigation, focus
// keeping and rebuilds: cClassExplorerView.cpp; the per-frame exchange and
// the layout loop: cClassExplorerExchange.cpp.
#include "explorer/cClassExplorer.h"

#include <cmath>

#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cTheme.h"
#include "widgets/cToolBar.h"

namespace orvex {

namespace {

// The placement statics of one kind of window, stored when it is freed and
// taken by the next one, so a reopened window stands where the last one was.
struct StoredPlacement {
    int& AlignTl;
    int& AlignBr;
    cVec2& RelPosTl;
    cVec2& RelPosBr;
    int& MinAlign;
    cVec2& MinRelPos;
    bool& Maximized;
};

StoredPlacement PlacementOf(bool explorer) {
    using S = cClassExplorer;
    if (explorer)
        return {S::s_ClassExplorerNormalStateAlignTl, S::s_ClassExplorerNormalStateAlignBr,
                S::s_ClassExplorerNormalStateRelPosTl, S::s_ClassExplorerNormalStateRelPosBr,
                S::s_ClassExplorerMinStateAlign,       S::s_ClassExplorerMinStateRelPos,
                S::s_ClassExplorerIsMaximized};
    return {S::s_MainMenuNormalStateAlignTl, S::s_MainMenuNormalStateAlignBr, S::s_MainMenuNormalStateRelPosTl,
            S::s_MainMenuNormalStateRelPosBr, S::s_MainMenuMinStateAlign,     S::s_MainMenuMinStateRelPos,
            S::s_MainMenuIsMaximized};
}

// The first window of a run docks to the right of the viewport.
cRect DefaultRect(bool explorer) {
    cViewer* viewer = cRender::GetViewer();
    cRect view = viewer ? viewer->Viewport : cRect::Zero;
    if (explorer) return cRect(view.Right - 544, view.Top + 16, view.Right - 16, view.Bottom - 16);
    return cRect(view.Right - 600, view.Top + 80, view.Right - 18, view.Bottom - 68);
}

}  // namespace

/* ==== cClassExplorer::Stub: construction ==== */

cClassExplorer::Stub::Stub(bool explorer)
    : cForm(nullptr, nullptr, cRect::Zero, explorer ? cTheme::WindowsStandard : cTheme::Fragile),
      BaseCaption("Class Explorer"),
      CurObjIndex(-1),
      IsExplorer(explorer),
      NeedRecreate(false) {
    Caption = BaseCaption;

    StoredPlacement stored = PlacementOf(explorer);
    if (stored.AlignTl == -1) {
        Bounds = DefaultRect(explorer);
        SetNormalStateRels();
        stored.AlignTl = NormalAligns[0];
        stored.AlignBr = NormalAligns[1];
        stored.RelPosTl = NormalOffsets[0];
        stored.RelPosBr = NormalOffsets[1];
    } else {
        NormalAligns[0] = stored.AlignTl;
        NormalAligns[1] = stored.AlignBr;
        NormalOffsets[0] = stored.RelPosTl;
        NormalOffsets[1] = stored.RelPosBr;
    }
    MinAlign = stored.MinAlign;
    MinOffset = stored.MinRelPos;
    if (stored.Maximized) FormState = States::Maximized;

    // The content follows the client's width: members never scroll sideways.
    const cTheme& theme = GetTheme();
    FixedContentWidth = true;
    ContentWidth = theme.PanelCaptionColumn + theme.PanelControlColumn;

    if (explorer) {
        CreateToolBar();
        if (s_SessionHistoryIndex >= 0 && s_SessionHistoryIndex < s_SessionHistory_ObjIndex.Count()) {
            // A reopened window continues where the last one stopped.
            CurObjIndex = s_SessionHistory_ObjIndex[s_SessionHistoryIndex];
            ApplyCurIndex();
        } else if (!s_Objects.IsEmpty()) {
            GoToObject(0);
        }
    } else {
        CurObjIndex = s_MainMenuObjIndex;
        if (CurObjIndex >= 0 && CurObjIndex < s_Objects.Count()) ApplyCurIndex();
    }

    // Shown at full opacity from the first frame, without fading in.
    float* v = ScrollTends[ScrollTendIndex::VActive];
    float* h = ScrollTends[ScrollTendIndex::HActive];
    v[0] = v[1] = VScrollBar ? 1.0f : 0.0f;
    h[0] = h[1] = HScrollBar ? 1.0f : 0.0f;
    VisibleTend = VisibleTarget = 1;

    if (!Focus.Class) GoTab(true);
    NeedRecreate = false;
}

/* ==== cClassExplorer::Stub: destruction ==== */

cClassExplorer::Stub::~Stub() {
    StoredPlacement stored = PlacementOf(IsExplorer);
    if (IsExplorer) {
        s_ClassExplorerID = -1;
        if (ToolBar) s_ClassExplorerToolBarScrollPos = int(std::lround(ToolBar->ScrollOffset));
    } else {
        s_MainMenuID = -1;
    }
    stored.AlignTl = NormalAligns[0];
    stored.AlignBr = NormalAligns[1];
    stored.RelPosTl = NormalOffsets[0];
    stored.RelPosBr = NormalOffsets[1];
    stored.MinAlign = MinAlign;
    stored.MinRelPos = MinOffset;
    stored.Maximized = FormState == States::Maximized;
    // An index that no longer names a record writes nowhere.
    StoreView();
}

/* ==== cClassExplorer::Stub: focusing an object ==== */

void cClassExplorer::Stub::FocusObject(cClass* object) {
    cClass* shown = GetCurObject();
    if (!object || !shown) return;
    cClass* root = object->GetRoot();
    if (!root) root = object;
    if (root != shown) return;
    root->AndFlags(root, 2);
    // The panels that lead to the object open.
    for (cClass* at = object; at;) {
        at->Flags |= 1;
        cClass* parent = at->GetParent();
        at = parent == at ? nullptr : parent;
    }
    ReCreateControls(0);
    int at = ControlDatas.IndexOf(object);
    if (at >= 0) SetFocus(Controls[at]);
    AlignControls();
    ScrollToFocusedControl();
}

}  // namespace orvex
