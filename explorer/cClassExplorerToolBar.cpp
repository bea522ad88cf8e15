// cClassExplorer::Stub: the explorer window's tool bar, its 26 controls,
// and the rules that enable them after the focus moved (SetFocus).
#include "explorer/cClassExplorerCommands.h"

#include <cstring>

#include "classengine/cClassExpParams.h"
#include "explorer/cManipulators.h"
#include "widgets/cButton.h"
#include "widgets/cCheckBox.h"
#include "widgets/cComboBox.h"
#include "widgets/cEdit.h"
#include "widgets/cSeparator.h"
#include "widgets/cToolBar.h"
#include "widgets/cWidgets.h"

namespace orvex {

namespace {

// A tool bar slot: a separator (no text) or an icon button, disabled until
// a rule enables it.
struct ToolButton {
    // A null Text makes the other two fields unused; AddTools then adds a separator and records no
    // id for it.
    const char* Text;  // null: separator
    int Icon;
    // Names the window's id field for this button: AddTools stores the id from AddChild there, and
    // SetFocus passes that field to cClassExplorer_EnableTool to switch the button.
    int cClassExplorer::Stub::*ID;
};

using S = cClassExplorer::Stub;

// Rows 9 to 20 and 22 to 26 of the tool bar, left to right.
const ToolButton kMiddleTools[] = {
    {nullptr, 0, nullptr},     {"Back", 3, &S::BackID},    {"Forward", 4, &S::ForwardID},
    {nullptr, 0, nullptr},     {"Undo", 5, &S::UndoID},    {"Redo", 6, &S::RedoID},
    {nullptr, 0, nullptr},     {"Copy", 7, &S::CopyID},    {"Paste", 8, &S::PasteID},
    {"Clear", 0, &S::ClearID}, {nullptr, 0, nullptr},      {"Add", 10, &S::AddID},
};
// Follows the class combo box, so its first separator divides the combo from Move Up.
const ToolButton kLastTools[] = {
    {nullptr, 0, nullptr},          {"Move Up", 11, &S::MoveUpID}, {"Move Down", 12, &S::MoveDownID},
    {"Delete", 9, &S::DeleteID},    {nullptr, 0, nullptr},
};

// The combo box shows entry g_ManipulatorsType of this list, so the order fixes which number each
// choice writes: "No Manipulator" is 0, "Universal" is 4.
const char* const kManipulatorItems[] = {"No Manipulator", "Move", "Rotate", "Scale", "Universal"};

// N lets one helper take the static tables and the local three-slot files array alike.
template <size_t N>
void AddTools(cClassExplorer::Stub& window, cToolBar* bar, const ToolButton (&tools)[N]) {
    for (const ToolButton& tool : tools) {
        if (!tool.Text) {
            bar->AddChild(new cSeparator(bar, nullptr, true));
            continue;
        }
        cButton* button = new cButton(bar, tool.Text, 0, 0, 0, true, false);
        button->Icon = tool.Icon;
        // The id is stored as AddChild returns it.
        window.*tool.ID = bar->AddChild(button);
    }
}

}  // namespace

/* ==== cClassExplorer::Stub: tool bar ==== */

void cClassExplorer::Stub::CreateToolBar() {
    cToolBar* bar = new cToolBar(this, true, true);
    // Takes the position the destructor rounded and stored, so a reopened bar stays scrolled where
    // the last one was.
    bar->ScrollOffset = float(s_ClassExplorerToolBarScrollPos);
    SetToolBar(bar);

    // Created with no items; RefreshObjectCombo fills them but finds the combo through
    // ObjectComboID, so the id must be stored first.
    cComboBox* objects = new cComboBox(bar, &CurObjIndex, "Object", cList<cStr>(), 0, 0, 0, true, true);
    objects->AlignCaptionBlock = true;
    ObjectComboID = bar->AddChild(objects);
    RefreshObjectCombo();
    bar->AddChild(new cSeparator(bar, nullptr, true));

    const ToolButton files[] = {{"Load...", 1, &S::LoadID}, {"Save...", 2, &S::SaveID}, {nullptr, 0, nullptr}};
    AddTools(*this, bar, files);

    cEdit* snap = new cEdit(bar, &g_ManipulatorsSnap, "Snap", 0, 0, 0, true, true);
    snap->AlignCaptionBlock = true;
    bar->AddChild(snap);
    cList<cStr> kinds;
    for (const char* kind : kManipulatorItems) kinds.Add(kind);
    // No caption: the combo shows only the chosen kind.
    cComboBox* type = new cComboBox(bar, &g_ManipulatorsType, nullptr, kinds, 0, 0, 0, true, true);
    type->AlignCaptionBlock = true;
    bar->AddChild(type);
    bar->AddChild(new cCheckBox(bar, &g_ManipulatorsLocal, "Local", 0, 0, 0, true, true));

    AddTools(*this, bar, kMiddleTools);
    // SetFocus shows this combo and refills ClassItems only while Add applies; with no tab stop,
    // tabbing passes over it.
    cComboBox* classes = new cComboBox(bar, &ClassIndex, "Class", ClassItems, 0, 0, 0, false, true);
    classes->AlignCaptionBlock = true;
    classes->SetTabStop(false);
    ClassComboID = bar->AddChild(classes);
    AddTools(*this, bar, kLastTools);
}

void cClassExplorer::Stub::RefreshObjectCombo() {
    // When ObjectComboID names no widget there is nothing to refresh.
    auto* objects = static_cast<cComboBox*>(cWidgets::GetWidget(ObjectComboID));
    if (!objects) return;
    cList<cStr> names;
    // Entry i names s_Objects[i], so the index the combo writes into CurObjIndex is an object
    // index.
    for (int i = 0; i < s_Objects.Count(); i++) names.Add(s_Objects[i].Name);
    objects->SetItems(names);
}

/* ==== cClassExplorer::Stub: focus changes ==== */

namespace {

// "Add" expands a list, or a pointer that holds nothing yet.
bool CanAddTo(cClass* value) {
    const char* name = value->GetClassName();
    // A pointer that already holds an element offers no Add.
    return cClassExplorer_NameBeginsWith(name, "cClassList.") ||
           (cClassExplorer_NameBeginsWith(name, "cClassPtr.") && value->GetAmountOfElements() == 0);
}

// The classes "Add" may put into value at its next element.
void ListAddableClasses(cClass* value, void* data, cList<cStr>* items, cList<cStr>* names) {
    items->Clear();
    names->Clear();
    cClassExpParams params;
    // The element count is the position just past the last element, where a new one would go.
    value->GetEditableElementExpansionList(params, value->GetAmountOfElements(), data, 7, nullptr, nullptr);
    for (int i = 0; i < params.Classes.Count(); i++) {
        items->Add(params.Classes[i]);
        names->Add(params.Classes[i]);
    }
    // The base class is offered only when the expansion list names no classes.
    const char* base = params.Classes.IsEmpty() ? value->GetExpansionBaseClass() : nullptr;
    if (base) {
        items->Add(base);
        names->Add(base);
    }
}

}  // namespace

void cClassExplorer::Stub::SetFocus(cWnd* w) {
    // Choosing the class to add keeps the focus on the list it is for.
    if (IsExplorer && w && cWidgets::GetWidgetID(w) == ClassComboID && ClassComboID != -1) return;
    cClass* shown = GetCurObject();
    if (shown) shown->AndFlags(shown, 1);
    cForm::SetFocus(w);

    // Reset first, so a window without a record, such as a tool bar control, leaves the focus
    // empty.
    Focus = FocusKey();
    // The control lists run in parallel, so one index reads every field of the record.
    int at = w ? Controls.IndexOf(w) : -1;
    if (at >= 0) {
        Focus.Class = ControlClasses[at];
        Focus.Data = ControlDatas[at];
        Focus.FocusData = ControlFocusDatas[at];
        Focus.Extra = ControlExtras[at];
        Focus.Type = w->GetType();
    }
    StoreFocus();
    // Bit 1 marks the object that holds the explorer's focus.
    if (Focus.Class && Focus.Class->CheckDirectCasting()) Focus.Class->Flags |= 2;
    // Only the explorer has a tool bar; the main-menu form stops here.
    if (!IsExplorer) return;

    cClass* value = Focus.Class;
    cClassExplorer_EnableTool(CopyID, value != nullptr);
    cClassExplorer_EnableTool(ClearID, value != nullptr);

    bool canAdd = value && CanAddTo(value);
    cClassExplorer_EnableTool(AddID, canAdd);
    cComboBox* classes = static_cast<cComboBox*>(cWidgets::GetWidget(ClassComboID));
    if (classes) classes->Visible = canAdd;
    if (canAdd) {
        // Both lists are cleared before refilling; then ClassIndex is pulled into range, e.g. 5
        // with three items becomes 2.
        ListAddableClasses(value, Focus.Data, &ClassItems, &ClassNames);
        if (classes) classes->SetItems(ClassItems);
        // Raised, then lowered: an empty list gives -1 (a clamp would not).
        ClassIndex = std::min(std::max(ClassIndex, 0), ClassItems.Count() - 1);
    }

    // Disabled first, so only a focused element of a list turns them back on.
    cClassExplorer_EnableTool(MoveUpID, false);
    cClassExplorer_EnableTool(MoveDownID, false);
    cClassExplorer_EnableTool(DeleteID, false);
    // The shown root itself is never moved or deleted.
    cClass* parent = value && value != shown ? value->GetParent() : nullptr;
    if (parent && cClassExplorer_NameBeginsWith(parent->GetClassName(), "cClassList.")) {
        int index = parent->IndexOf(value);
        // For index 0 of three elements Move Up is off and Move Down on; for index 2, 2 < 2 fails
        // and Move Down is off.
        cClassExplorer_EnableTool(MoveUpID, index > 0);
        cClassExplorer_EnableTool(MoveDownID, index < parent->GetAmountOfElements() - 1);
        cClassExplorer_EnableTool(DeleteID, true);
    }
    cClassExplorer_EnableTool(PasteID, ClipBoardIsCompatible());
}

}  // namespace orvex
