// cClassExplorer::Stub: showing an object, the navigation history, the
// rebuild of the generated controls, and keeping the scroll position and the
// focus across rebuilds, object switches and reopening.
#include "explorer/cClassExplorerCommands.h"

#include "widgets/cEdit.h"
#include "widgets/cWidgets.h"

/*
Sections:
  the shown object    GetCurObject, ApplyCurIndex, StoreView
  navigation          GoToObject, GoBack, GoForward, ClearForwardSessionHistory
  rebuilds            CreateControls, ReCreateControls, OnRender
  focus keeping       StoreFocus, RestoreFocus, RefreshFocus, LoadViewIndex
*/

namespace orvex {

/* ==== cClassExplorer::Stub: the shown object ==== */

cClass* cClassExplorer::Stub::GetCurObject() const {
    if (CurObjIndex < 0 || CurObjIndex >= s_Objects.Count()) return nullptr;
    return s_Objects[CurObjIndex].Class;
}

void cClassExplorer::Stub::ApplyCurIndex() {
    bool listed = CurObjIndex >= 0 && CurObjIndex < s_Objects.Count();
    if (!listed) {
        Caption = BaseCaption;
    } else if (IsExplorer) {
        Caption = s_Objects[CurObjIndex].Name;
        Caption += " - ";
        Caption += BaseCaption;
    } else {
        Caption = s_Objects[CurObjIndex].Name;
    }
    CreateControls();
    LoadViewIndex(listed ? s_Objects[CurObjIndex].ViewPos : cVec2(0, 0));
    if (!IsExplorer) return;
    bool shown = GetCurObject() != nullptr;
    cClassExplorer_EnableTool(LoadID, shown);
    cClassExplorer_EnableTool(SaveID, shown);
    cClassExplorer_EnableTool(BackID, s_SessionHistoryIndex > 0);
    cClassExplorer_EnableTool(ForwardID, s_SessionHistoryIndex + 1 < s_SessionHistory_ObjIndex.Count());
}

void cClassExplorer::Stub::StoreView() {
    if (CurObjIndex < 0 || CurObjIndex >= s_Objects.Count()) return;
    Object& record = s_Objects[CurObjIndex];
    record.ViewPos = cVec2(RelClient.Left, RelClient.Bottom);
    record.Focus = Focus;
}

/* ==== cClassExplorer::Stub: navigation ==== */

void cClassExplorer::Stub::GoToObject(int index) {
    CurObjIndex = index;
    ClearForwardSessionHistory();
    s_SessionHistory_ObjIndex.Add(index);
    s_SessionHistoryIndex = s_SessionHistory_ObjIndex.Count() - 1;
    ApplyCurIndex();
}

void cClassExplorer::Stub::GoBack() {
    if (s_SessionHistoryIndex <= 0) return;
    StoreView();
    s_SessionHistoryIndex--;
    CurObjIndex = s_SessionHistory_ObjIndex[s_SessionHistoryIndex];
    ApplyCurIndex();
}

void cClassExplorer::Stub::GoForward() {
    if (s_SessionHistoryIndex + 1 >= s_SessionHistory_ObjIndex.Count()) return;
    StoreView();
    s_SessionHistoryIndex++;
    CurObjIndex = s_SessionHistory_ObjIndex[s_SessionHistoryIndex];
    ApplyCurIndex();
}

void cClassExplorer::Stub::ClearForwardSessionHistory() {
    int keep = s_SessionHistoryIndex + 1;
    int count = s_SessionHistory_ObjIndex.Count();
    if (s_SessionHistoryIndex >= 0 && keep < count) s_SessionHistory_ObjIndex.RemoveAt(keep, count - keep);
}

/* ==== cClassExplorer::Stub: rebuilds ==== */

void cClassExplorer::Stub::CreateControls() {
    if (!Children.IsEmpty()) {
        // No edit may write into a member after the rebuild.
        for (int i = 0; i < Controls.Count(); i++)
            if (Controls[i]->GetType() == Types::Edit) static_cast<cEdit*>(Controls[i])->Unbind();
        // Freeing the focused control would clear the focus through SetFocus
        // and with it the key that the rebuild restores.
        cForm::Focus = nullptr;
        while (!Children.IsEmpty()) {
            cWnd* child = Children.Last();
            Children.RemoveAt(Children.Count() - 1);
            // Inside a frame the registry frees later: hidden until then.
            child->Visible = false;
            cWidgets::FreeWidget(child, true);
        }
        ControlClasses.Clear();
        ControlParents.Clear();
        ControlDatas.Clear();
        ControlFocusDatas.Clear();
        ControlExtras.Clear();
        Controls.Clear();
        ControlIDs.Clear();
        ControlNames.Clear();
    }
    cClass* shown = GetCurObject();
    if (!shown) return;
    CreateControls(this, nullptr, shown, nullptr, nullptr, nullptr, true);
    if (!IsExplorer) return;
    // The Object combo edits the whole object: the clipboard copies it.
    ControlClasses.Add(shown);
    ControlParents.Add(nullptr);
    ControlDatas.Add(shown);
    ControlFocusDatas.Add(shown);
    ControlExtras.Add(nullptr);
    Controls.Add(static_cast<cWnd*>(cWidgets::GetWidget(ObjectComboID)));
    ControlIDs.Add(ObjectComboID);
    ControlNames.Add(cStr());
}

void cClassExplorer::Stub::ReCreateControls(int step) {
    if (FormState == States::Minimized) return;
    if (step != 0) {
        StoreView();
        UpdateUndoRedo(step);
        CreateControls();
    } else {
        CreateControls();
        StoreView();
    }
    bool listed = CurObjIndex >= 0 && CurObjIndex < s_Objects.Count();
    LoadViewIndex(listed ? s_Objects[CurObjIndex].ViewPos : cVec2(0, 0));
    RefreshFocus();
}

void cClassExplorer::Stub::OnRender() {
    if (NeedRecreate) {
        ReCreateControls(0);
        // A minimized window keeps the request until it is restored, so its
        // controls never stay on a structure that has changed.
        NeedRecreate = FormState == States::Minimized;
    }
    DoExchange();
    cForm::OnRender();
}

/* ==== cClassExplorer::Stub: focus keeping ==== */

void cClassExplorer::Stub::StoreFocus() {
    if (CurObjIndex >= 0 && CurObjIndex < s_Objects.Count()) s_Objects[CurObjIndex].Focus = Focus;
}

void cClassExplorer::Stub::RestoreFocus() {
    if (CurObjIndex >= 0 && CurObjIndex < s_Objects.Count()) Focus = s_Objects[CurObjIndex].Focus;
}

void cClassExplorer::Stub::RefreshFocus() {
    cForm::Focus = nullptr;
    for (int i = 0; i < Controls.Count(); i++) {
        if (ControlClasses[i] == Focus.Class && ControlDatas[i] == Focus.Data &&
            ControlFocusDatas[i] == Focus.FocusData && ControlExtras[i] == Focus.Extra &&
            Controls[i]->GetType() == Focus.Type) {
            SetFocus(Controls[i]);
            return;
        }
    }
    GoTab(true);
}

void cClassExplorer::Stub::LoadViewIndex(const cVec2& position) {
    DoExchange();
    AlignControls();
    RelClient.Right = RelClient.Right - RelClient.Left + position.x;
    RelClient.Left = position.x;
    RelClient.Top = position.y - (RelClient.Bottom - RelClient.Top);
    RelClient.Bottom = position.y;
    RestoreFocus();
    RefreshFocus();
    if (IsExplorer) UpdateUndoRedoTools();
}

void cClassExplorer::Stub::UpdateUndoRedoTools() {
    bool listed = CurObjIndex >= 0 && CurObjIndex < s_Objects.Count();
    int index = listed ? s_Objects[CurObjIndex].UndoRedoIndex : -1;
    int count = listed ? s_Objects[CurObjIndex].UndoRedo.Count() : 0;
    cClassExplorer_EnableTool(UndoID, index >= 0);
    cClassExplorer_EnableTool(RedoID, index < count - 1);
}

}  // namespace orvex
