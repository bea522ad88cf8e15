// cClassExplorer::Stub: the explorer window and the main-menu form. So far
// a bare form at its default place that clears the service's ID of it when
// it is freed.
#include "explorer/cClassExplorer.h"

#include "render/cRender.h"
#include "render/cViewer.h"
#include "widgets/cTheme.h"

namespace orvex {

namespace {

// The default place: docked to the right of the viewport.
cRect DefaultRect(bool explorer) {
    cViewer* viewer = cRender::GetViewer();
    cRect view = viewer ? viewer->Viewport : cRect(0, 0, 640, 480);
    if (explorer) return cRect(view.Right - 544, view.Top + 16, view.Right - 16, view.Bottom - 16);
    return cRect(view.Right - 600, view.Top + 80, view.Right - 18, view.Bottom - 68);
}

}  // namespace

cClassExplorer::Stub::Stub(bool explorer)
    : cForm(nullptr, "Class Explorer", DefaultRect(explorer),
            explorer ? cTheme::WindowsStandard : cTheme::Fragile),
      CurObjIndex(explorer ? -1 : s_MainMenuObjIndex),
      IsExplorer(explorer),
      NeedRecreate(false) {
    SetNormalStateRels();
    // Shown at full opacity from the first frame.
    VisibleTend = VisibleTarget = 1;
}

cClassExplorer::Stub::~Stub() {
    if (IsExplorer) {
        s_ClassExplorerID = -1;
    } else {
        s_MainMenuID = -1;
    }
}

void cClassExplorer::Stub::FocusObject(cClass* object) {
    if (!object || CurObjIndex < 0 || CurObjIndex >= s_Objects.Count()) return;
    cClass* root = object->GetRoot();
    if (!root) root = object;
    if (root != s_Objects[CurObjIndex].Class) return;
    root->AndFlags(root, 2);
    // The panels that lead to the object open.
    cClass* at = object;
    while (at) {
        at->Flags |= 1;
        cClass* parent = at->GetParent();
        at = parent == at ? nullptr : parent;
    }
    NeedRecreate = true;
}

}  // namespace orvex
