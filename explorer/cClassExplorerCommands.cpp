// The explorer window's notification handler: tool bar commands, button
// members, panels, and an undo step for every value a member control
// changed. Sections:
//   member controls panels, button members, undo steps
//   tool bar        object choice, load, save, clear, add, move and delete
//   dispatch        MsgProc
#include <cstring>

#include "explorer/cClassExplorerCommands.h"
#include "io/cIO.h"

namespace orvex {

namespace {

typedef cClassExplorer::Stub Stub;
typedef cClassExplorer::UndoRedoNode UndoRedoNode;

// The first control record of the control id; -1 when none.
int RecordOf(const Stub& window, int id) {
    if (id == -1) return -1;
    return window.ControlIDs.IndexOf(id);
}

const char* Text(const void* text) { return text ? static_cast<const char*>(text) : ""; }

}  // namespace

/* ==== member controls ==== */

// The sub-object's flag bit 0 keeps its panel open across rebuilds.
static void TogglePanel(Stub& window, int sender) {
    window.StoreView();
    int index = RecordOf(window, sender);
    if (index >= 0) {
        cClass* value = window.ControlClasses[index];
        cWnd* panel = window.Controls[index];
        if (value && panel) value->Flags = panel->IsCollapsed() ? value->Flags & ~1 : value->Flags | 1;
    }
    if (window.IsExplorer) {
        window.NeedRecreate = true;  // the members of a closed panel are not built there
    } else {
        window.AlignControls();
        window.ScrollToFocusedControl();
    }
}

// The step of a control's change, from an all-zero node; false when the
// control and code record nothing.
static bool MakeStep(int type, int code, const void* a, const void* b, void* target, UndoRedoNode* step) {
    typedef cWnd::Types T;
    typedef cWnd::Msgs M;
    if (!a) return false;
    if (type == T::CheckBox && code == M::CheckBoxToggled) {
        // a is the bound bool, already toggled.
        step->Bool[0] = !*static_cast<const bool*>(a);
        step->Bool[1] = *static_cast<const bool*>(a);
        step->BoolTarget = static_cast<bool*>(target);
        return true;
    }
    if (!b) return false;
    bool intPair = (type == T::Slider && code == M::SliderIntChanged) || (type == T::Edit && code == M::EditIntChanged) ||
                   (type == T::BindButton && code == M::KeyBound) || (type == T::ComboBox && code == M::SelectionChanged);
    bool floatPair = (type == T::Slider && code == M::SliderFloatChanged) || (type == T::Edit && code == M::EditFloatChanged);
    bool strPair = (type == T::Edit && code == M::EditStringChanged) || (type == T::FilePn && code == M::FileChanged);
    if (intPair) {
        step->Int[0] = *static_cast<const int*>(a);
        step->Int[1] = *static_cast<const int*>(b);
        step->IntTarget = static_cast<int*>(target);
    } else if (floatPair) {
        step->Float[0] = *static_cast<const float*>(a);
        step->Float[1] = *static_cast<const float*>(b);
        step->FloatTarget = static_cast<float*>(target);
    } else if (strPair) {
        step->Str[0] = Text(a);
        step->Str[1] = Text(b);
        step->StrTarget = static_cast<cStr*>(target);
    }
    return intPair || floatPair || strPair;
}

// A button member runs its function; any other member control records an
// undo step of its change (explorer window only).
static void OnMemberControl(Stub& window, int sender, int code, const void* a, const void* b) {
    int index = RecordOf(window, sender);
    if (index < 0) return;
    cClass* value = window.ControlClasses[index];
    const char* name = value ? value->GetClassName() : nullptr;
    if (name && cStr::Compare(name, "_cButton") == 0) {
        value->Call(window.ControlDatas[index]);
        // The function may have rebuilt or freed members that steps point into.
        window.ClearUndoRedo();
        if (window.IsExplorer) window.ReCreateControls(0);
        return;
    }
    cWnd* control = window.Controls[index];
    if (!window.IsExplorer || !control) return;
    UndoRedoNode step;
    if (MakeStep(control->GetType(), code, a, b, window.ControlFocusDatas[index], &step)) window.AddUndoRedoNode(step);
}

/* ==== tool bar ==== */

// Another object chosen: the one left keeps its view and focus key. The
// combo is bound to CurObjIndex, which already names the new one.
static void ChooseObject(Stub& window, const void* a, const void* b) {
    int previous = a ? *static_cast<const int*>(a) : -1;
    if (previous >= 0 && previous < cClassExplorer::s_Objects.Count()) {
        cClassExplorer::Object& left = cClassExplorer::s_Objects[previous];
        left.ViewPos = cVec2(window.RelClient.Left, window.RelClient.Bottom);
        left.Focus = window.Focus;
    }
    int chosen = b ? *static_cast<const int*>(b) : -1;
    if (chosen >= 0 && chosen < cClassExplorer::s_Objects.Count()) window.GoToObject(chosen);
}

static void BeginXmlDialog(const cClassExplorer::Object& record) {
    cIO::SetXmlDialogInitialPath(record.XmlDialogPath.Ptr());
    cIO::SetXmlDialogInitialFile(record.XmlFile.Ptr());
}

// The dialog leaves the chosen folder and file behind.
static void TakeXmlDialogChoice(cClassExplorer::Object& record) {
    record.XmlDialogPath = cIO::GetXmlDialogInitialPath();
    record.XmlFile = cIO::GetXmlDialogInitialFile();
}

static void LoadObject(Stub& window) {
    cClassExplorer::Object* record = cClassExplorer_CurrentRecord(window);
    if (!record || !record->Class) return;
    window.ClearUndoRedo();
    BeginXmlDialog(*record);
    cStr path;
    if (cIO::LoadXmlDialog(&path)) {
        TakeXmlDialogChoice(*record);
        // A file that cannot be read leaves the object as it was.
        cClassExplorer::ReadFresh(record->Class, path.Ptr());
        window.ReCreateControls(0);
    }
    cIO::SetXmlDialogInitialFile(nullptr);
}

static void SaveObject(Stub& window) {
    cClassExplorer::Object* record = cClassExplorer_CurrentRecord(window);
    if (!record || !record->Class) return;
    BeginXmlDialog(*record);
    cStr path;
    if (cIO::SaveXmlDialog(&path)) {
        TakeXmlDialogChoice(*record);
        record->Class->WriteToFile(path.Ptr());
    }
    cIO::SetXmlDialogInitialFile(nullptr);
}

// The focused value back to its constructed state.
static void ClearValue(Stub& window) {
    const cClassExplorer::FocusKey value = window.Focus;
    if (!value.Class) return;
    window.ClearUndoRedo();
    value.Class->CallDtor(value.Data);
    value.Class->CallCtor(value.Data);
    window.ReCreateControls(0);
}

static void AddElement(Stub& window) {
    const cClassExplorer::FocusKey value = window.Focus;
    if (!value.Class) return;
    const char* name = value.Class->GetClassName();
    if (!cClassExplorer_NameBeginsWith(name, "cClassList.") && !cClassExplorer_NameBeginsWith(name, "cClassPtr.")) return;
    if (window.ClassIndex < 0 || window.ClassIndex >= window.ClassNames.Count()) return;
    value.Class->ExpandWith(window.ClassNames[window.ClassIndex].Ptr(), value.Data);
    window.ReCreateControls(0);
}

// Moves (direction -1 or 1) or deletes (0) the focused list element.
static void EditListElement(Stub& window, int direction) {
    const cClassExplorer::FocusKey value = window.Focus;
    cClass* list = value.Class ? value.Class->GetParent() : nullptr;
    if (!list || !cClassExplorer_NameBeginsWith(list->GetClassName(), "cClassList.")) return;
    int index = list->IndexOf(value.Data);
    int count = list->GetAmountOfElements();
    if (index < 0 || index >= count) return;
    if (direction == 0) {
        // The steps may point into the element.
        window.ClearUndoRedo();
        list->RemoveAt(index, 1);
    } else if (index + direction >= 0 && index + direction < count) {
        // The elements keep their storage, so the undo steps stay.
        list->MoveElement(index, char(direction));
    }
    window.ReCreateControls(0);
}

/* ==== dispatch ==== */

void cClassExplorer::Stub::MsgProc(int id, int code, const void* a, const void* b) {
    // The main-menu form's tool IDs are all -1: it reaches panels and members only.
    auto is = [id](int toolID) { return toolID != -1 && id == toolID; };
    bool clicked = code == cWnd::Msgs::ButtonClicked;
    if (code == cWnd::Msgs::PanelToggled) {
        TogglePanel(*this, id);
    } else if (is(ObjectComboID) && code == cWnd::Msgs::SelectionChanged) {
        ChooseObject(*this, a, b);
    } else if (is(BackID) && clicked) {
        GoBack();
    } else if (is(ForwardID) && clicked) {
        GoForward();
    } else if (is(LoadID) && clicked) {
        LoadObject(*this);
    } else if (is(ClearID) && clicked) {
        ClearValue(*this);
    } else if (is(SaveID) && clicked) {
        SaveObject(*this);
    } else if (is(AddID) && clicked) {
        AddElement(*this);
    } else if ((is(MoveUpID) || is(MoveDownID)) && clicked) {
        EditListElement(*this, is(MoveUpID) ? -1 : 1);
    } else if (is(DeleteID) && clicked) {
        EditListElement(*this, 0);
    } else if (is(CopyID) && clicked) {
        cClassExplorer_Copy(*this);
    } else if (is(PasteID) && clicked) {
        cClassExplorer_Paste(*this);
    } else if (is(UndoID) && clicked) {
        ReCreateControls(-1);
    } else if (is(RedoID) && clicked) {
        ReCreateControls(1);
    } else {
        OnMemberControl(*this, id, code, a, b);
    }
}

bool cClassExplorer_NameBeginsWith(const char* name, const char* prefix) {
    return name && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

}  // namespace orvex
