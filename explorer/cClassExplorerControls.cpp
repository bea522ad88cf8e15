// cClassExplorer::Stub's member control factory: turns one reflected value
// into the windows that edit it (recursing into sub-objects as nested
// panels) and appends a control record for every window it makes; and the
// labels shown for member names.
//
//   GetDisplayName      member name -> label
//   CreateControls      resolve the value, caption, then a leaf or a node
//   leaf table          one control per descriptor name, parts after it
//   nodes               panel, open flag, pointer targets, the members
#include <cstring>

#include "classengine/cEnums.h"
#include "explorer/cClassExplorer.h"
#include "widgets/cBindButton.h"
#include "widgets/cButton.h"
#include "widgets/cCheckBox.h"
#include "widgets/cColorSwatch.h"
#include "widgets/cComboBox.h"
#include "widgets/cEdit.h"
#include "widgets/cEditSlider.h"
#include "widgets/cEditVec.h"
#include "widgets/cFilePn.h"
#include "widgets/cImageSwatch.h"
#include "widgets/cLabel.h"
#include "widgets/cPanel.h"
#include "widgets/cSeparator.h"
#include "widgets/cSlider.h"
#include "widgets/cSliderRanged.h"
#include "widgets/cWidgets.h"

namespace orvex {

namespace {

// The presentation mask of every editable-element call: properties, nodes
// and the expansion slot.
const unsigned EditorMask = 7;
// Flag bit of a reflected object that opens its panel in the explorer.
const uint8_t OpenFlag = 1;
// Nesting below which values are shown.
const int MaxDepth = 64;

bool StartsWith(const char* text, const char* prefix) {
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsPointerClassName(const char* name) { return StartsWith(name, "cClassPtr."); }

/* ==== Value: what every record of one factory call shares ==== */

struct Value {
    cClassExplorer::Stub* Owner;
    cClass* Class;   // the working class
    cClass* Parent;  // the parent-class argument
    void* Data;      // the working data
    void* Extra;
    cStr Name;  // raw, as registered
};

void AppendRecord(const Value& v, cWnd* w, int id, void* focusData) {
    cClassExplorer::Stub& s = *v.Owner;
    s.ControlClasses.Add(v.Class);
    s.ControlParents.Add(v.Parent);
    s.ControlDatas.Add(v.Data);
    s.ControlFocusDatas.Add(focusData);
    s.ControlExtras.Add(v.Extra);
    s.Controls.Add(w);
    s.ControlIDs.Add(id);
    s.ControlNames.Add(v.Name);
}

// Adds w to parent and appends its standard record; false (and w freed)
// when the registry has no room, since an unregistered window is never
// freed with its parent.
bool AddControl(const Value& v, cWnd* parent, cWnd* w) {
    int id = parent->AddChild(w);
    if (id < 0) {
        delete w;
        return false;
    }
    AppendRecord(v, w, id, v.Data);
    return true;
}

// The part records of a composite control, in the order of its children;
// offsets (bytes from the data, one per child) name what each part edits,
// null: every part edits the data itself.
void AddPartRecords(const Value& v, cWnd* control, const int* offsets) {
    for (int k = 0; k < control->Children.Count(); k++) {
        cWnd* part = control->Children[k];
        char* focus = static_cast<char*>(v.Data) + (offsets ? offsets[k] : 0);
        AppendRecord(v, part, cWidgets::GetWidgetID(part), focus);
    }
}

// Composites: Pos and Align are the owner's to set.
void AddComposite(const Value& v, cWnd* parent, cWnd* control, const int* offsets) {
    control->Pos = cVec2(0, 0);
    control->Align = 0;
    if (AddControl(v, parent, control)) AddPartRecords(v, control, offsets);
}

/* ==== leaf table ==== */

// The item names of an enumeration in the order of their values (it keeps
// them sorted by name): entry v names the first item of value v.
void ItemsByValue(const cEnum* items, cList<cStr>* out) {
    if (!items) return;
    const cList<cStrHash::StrIndex>& list = items->Items.List;
    for (int value = 0; value < list.Count(); value++) {
        const char* name = "";
        for (int i = 0; i < list.Count(); i++) {
            if (list[i].Index != value) continue;
            name = list[i].Str.Ptr();
            break;
        }
        out->Add(cStr(name));
    }
}

cWnd* MakeLabel(const Value& v, cWnd* parent, const char* className, const char* caption) {
    cLabel::Args args;
    args.Parent = parent;
    args.Caption = caption;
    if (std::strcmp(className, "_cLabel") == 0) {
        args.Text = static_cast<const cStr*>(v.Data);
    } else if (std::strcmp(className, "_cLabelInt") == 0) {
        args.Value = static_cast<const int*>(v.Data);
    } else if (std::strcmp(className, "_cLabelEnum") == 0) {
        args.Value = static_cast<const int*>(v.Data);
        args.Items = static_cast<const cEnum*>(v.Extra);
    }
    return new cLabel(args);
}

// File kinds by descriptor name, in the order of cFilePn::Kind.
const char* const FileClassNames[] = {"_cImageFile",  "_cModelFile", "_cAnimFile", "_cCameraFile",
                                      "_cBspFile",    "_cSoundFile", "_cXmlFile"};

int FileKindOf(const char* className) {
    for (int kind = 0; kind < int(sizeof(FileClassNames) / sizeof(FileClassNames[0])); kind++)
        if (std::strcmp(className, FileClassNames[kind]) == 0) return kind;
    return -1;
}

// Components of the vector descriptors: 0 for none.
int VectorCount(const char* className, bool* isInt) {
    static const struct {
        const char* Name;
        int Count;
        bool Int;
    } vectors[] = {{"_cFloat2", 2, false}, {"_cFloat3", 3, false}, {"_cFloat4", 4, false},
                   {"_cVec2i", 2, true},   {"_cVec3i", 3, true}};
    for (const auto& vector : vectors) {
        if (std::strcmp(className, vector.Name) != 0) continue;
        *isInt = vector.Int;
        return vector.Count;
    }
    return 0;
}

const int VectorOffsets[] = {0, 4, 8, 12};
// Value edit, minimum edit, maximum edit, slider.
const int RangedOffsets[] = {0, 4, 8, 0};

// The plain and edit sliders: a range of two values at the extra.
void MakeSlider(const Value& v, cWnd* parent, const char* className, const char* caption) {
    // A slider reads its range every frame; without one it has nothing to show.
    if (!v.Extra) return;
    bool edit = StartsWith(className, "_cEdit");
    bool isInt = className[std::strlen(className) - 1] == 'I';
    if (isInt) {
        int* value = static_cast<int*>(v.Data);
        const int* range = static_cast<const int*>(v.Extra);
        if (edit)
            AddComposite(v, parent, new cEditSlider(parent, value, range, range + 1, caption, true, true), nullptr);
        else
            AddControl(v, parent, new cSlider(parent, value, range, range + 1, caption, 0, 0, 0, true, true));
        return;
    }
    float* value = static_cast<float*>(v.Data);
    const float* range = static_cast<const float*>(v.Extra);
    if (edit)
        AddComposite(v, parent, new cEditSlider(parent, value, range, range + 1, caption, true, true), nullptr);
    else
        AddControl(v, parent, new cSlider(parent, value, range, range + 1, caption, 0, 0, 0, true, true));
}

bool IsSliderName(const char* n) {
    return !std::strcmp(n, "_cSliderI") || !std::strcmp(n, "_cSliderF") || !std::strcmp(n, "_cEditSliderI") ||
           !std::strcmp(n, "_cEditSliderF");
}

// Controls that show no bound value: the rest need storage to bind.
bool BindsNothing(const char* n) {
    return !std::strcmp(n, "_cButton") || !std::strcmp(n, "_cSeparator") ||
           (StartsWith(n, "_cLabel") && std::strcmp(n, "_cLabel") && std::strcmp(n, "_cLabelInt") &&
            std::strcmp(n, "_cLabelEnum"));
}

// The control of a leaf by its descriptor name; an unknown name makes none.
void MakeLeaf(const Value& v, cWnd* parent, const char* n, const char* caption) {
    // A member without storage (unstored) has nothing a bound control could read.
    if (!v.Data && !BindsNothing(n)) return;
    void* d = v.Data;
    bool isInt = false;
    int components = VectorCount(n, &isInt);
    int fileKind = FileKindOf(n);
    if (!std::strcmp(n, "_cFloat")) {
        AddControl(v, parent, new cEdit(parent, static_cast<float*>(d), caption, 0, 0, 0, true, true));
    } else if (!std::strcmp(n, "_cInt")) {
        AddControl(v, parent, new cEdit(parent, static_cast<int*>(d), caption, 0, 0, 0, true, true));
    } else if (!std::strcmp(n, "_cBool")) {
        AddControl(v, parent, new cCheckBox(parent, static_cast<bool*>(d), caption, 0, 0, 0, true, true));
    } else if (!std::strcmp(n, "_cStr")) {
        AddControl(v, parent, new cEdit(parent, static_cast<cStr*>(d), caption, 0, 0, 0, true, true));
    } else if (!std::strcmp(n, "_cBind")) {
        AddControl(v, parent, new cBindButton(parent, static_cast<int*>(d), caption, 0, 0, 0, true, true));
    } else if (IsSliderName(n)) {
        MakeSlider(v, parent, n, caption);
    } else if (!std::strcmp(n, "_cSliderRangedI")) {
        int* at = static_cast<int*>(d);
        AddComposite(v, parent, new cSliderRanged(parent, at, at + 1, at + 2, caption, true, true), RangedOffsets);
    } else if (!std::strcmp(n, "_cSliderRangedF")) {
        float* at = static_cast<float*>(d);
        AddComposite(v, parent, new cSliderRanged(parent, at, at + 1, at + 2, caption, true, true), RangedOffsets);
    } else if (!std::strcmp(n, "_cButton")) {
        AddControl(v, parent, new cButton(parent, caption, 0, 0, 0, true, true));
    } else if (!std::strcmp(n, "_cIndex")) {
        cList<cStr> items;
        ItemsByValue(static_cast<const cEnum*>(v.Extra), &items);
        AddControl(v, parent, new cComboBox(parent, static_cast<int*>(d), caption, items, 0, 0, 0, true, true));
    } else if (!std::strcmp(n, "_cSeparator")) {
        AddControl(v, parent, new cSeparator(parent, caption, true));
    } else if (components > 0 && isInt) {
        AddComposite(v, parent, new cEditVec(components, parent, static_cast<int*>(d), caption, true, true),
                     VectorOffsets);
    } else if (components > 0) {
        AddComposite(v, parent, new cEditVec(components, parent, static_cast<float*>(d), caption, true, true),
                     VectorOffsets);
    } else if (fileKind >= 0) {
        cFilePn* field = new cFilePn(parent, static_cast<cStr*>(d), caption, true, true);
        field->FileKind = fileKind;
        AddComposite(v, parent, field, nullptr);
    } else if (!std::strcmp(n, "_cImageID")) {
        AddControl(v, parent, new cImageSwatch(parent, static_cast<int*>(d), caption, 0, 0, 0, true, true));
    } else if (!std::strcmp(n, "_cColor")) {
        AddControl(v, parent, new cColorSwatch(parent, static_cast<const float*>(d), caption, 0, 0, 0, true, true));
    } else if (StartsWith(n, "_cLabel")) {
        AddControl(v, parent, MakeLabel(v, parent, n, caption));
    }
}

/* ==== captions ==== */

// The label, extended by a pointer's element class.
cStr MakeLabelText(cClass* working, const char* className, const char* name) {
    cStr label = cClassExplorer::Stub::GetDisplayName(name);
    if (!IsPointerClassName(className)) return label;
    cClass* element = working->GetElementClass(0);
    if (!element) return label;
    const char* elementName = element->GetClassName();
    label.Append(" - ");
    label.Append(elementName ? elementName : "");
    return label;
}

// The label with the value text: after it when the class says so, else the
// value text alone.
cStr MakeCaption(cClass* working, const cStr& label) {
    bool withLabel = true;
    cStr valueText = working->ToString(&withLabel);
    if (valueText.IsEmpty()) return label;
    if (!withLabel) return valueText;
    cStr caption = label;
    caption.Append(valueText);
    return caption;
}

bool IsOpen(const cClass* object) { return object && (object->Flags & OpenFlag) != 0; }

/* ==== nodes ==== */

// The factory proper; depth counts the calls above this one, since a
// pointer that leads back to its owner (or to another pointer) would
// otherwise recurse without end.
void CreateValueControls(cClassExplorer::Stub& owner, cWnd* parent, cClass* parentClass, cClass* cls, void* data,
                         void* extra, const char* name, bool simple, int depth) {
    // The "add..." slot of an expandable list has no class.
    if (!cls || !parent || depth > MaxDepth) return;
    bool direct = cls->CheckDirectCasting();
    Value v;
    v.Owner = &owner;
    v.Class = data && direct ? static_cast<cClass*>(data) : cls;
    v.Parent = parentClass;
    v.Data = data ? data : direct ? static_cast<void*>(cls) : nullptr;
    v.Extra = extra;
    v.Name = name ? name : "";

    const char* className = v.Class->GetClassName();
    if (!className) className = "";
    cStr label = MakeLabelText(v.Class, className, name);
    cStr caption = MakeCaption(v.Class, label);

    int count = v.Class->GetAmountOfEditableElements(v.Data, EditorMask);
    if (count < 1) {
        MakeLeaf(v, parent, className, caption.Ptr());
        return;
    }
    if (!v.Class->CheckDirectCasting()) return;

    cWnd* container = parent;
    const char* parentName = parentClass ? parentClass->GetClassName() : nullptr;
    if (!IsPointerClassName(parentName)) {
        cPanel* panel = new cPanel(parent, simple ? label.Ptr() : caption.Ptr(), true, true);
        if (!AddControl(v, parent, panel)) return;
        if (simple) {
            panel->SetSimple(true);
            panel->Expanded = true;
        } else if (IsOpen(static_cast<cClass*>(v.Data))) {
            panel->Expanded = true;
        } else if (owner.IsExplorer) {
            // Closed: its members come with the rebuild after it is opened.
            return;
        }
        container = panel;
    } else {
        // The pointer's target shows inside the pointer's own panel.
        bool parentSimple = parent->GetType() == cWnd::Types::Panel && static_cast<cPanel*>(parent)->Simple;
        if (!parentSimple && !IsOpen(parentClass) && owner.IsExplorer) return;
    }

    for (int i = 0; i < count; i++) {
        if (v.Class->CheckIfElementInvisible(i, v.Data, EditorMask)) continue;
        cClass* elementClass = v.Class->GetEditableElementClass(i, v.Data, EditorMask);
        void* elementData = v.Class->GetEditableElementData(i, v.Data, EditorMask);
        void* elementExtra = v.Class->GetEditableElementExtra(i, v.Data, EditorMask);
        const char* view = v.Class->GetEditableElementView(i, v.Data, className, EditorMask);
        bool elementSimple = v.Class->CheckIfElementSimple(i, v.Data, EditorMask);
        CreateValueControls(owner, container, v.Class, elementClass, elementData, elementExtra, view, elementSimple,
                            depth + 1);
    }
}

}  // namespace

/* ==== cClassExplorer::Stub: labels ==== */

cStr cClassExplorer::Stub::GetDisplayName(const char* name) {
    const char* text = name ? name : "";
    const char* scope = std::strstr(text, "::");
    if (scope) text = scope + 2;
    if (std::strchr(text, '_')) return cStr(text);
    cStr label;
    for (int j = 0; text[j]; j++) {
        char c = text[j];
        if (j > 0) {
            char p = text[j - 1];
            bool upper = c >= 'A' && c <= 'Z', prevUpper = p >= 'A' && p <= 'Z';
            bool digit = c >= '0' && c <= '9', prevDigit = p >= '0' && p <= '9';
            // A leading "c" is a class prefix, not a word ("cDebug").
            bool classPrefix = j == 1 && text[0] == 'c';
            if (p != ' ' && !classPrefix && ((upper && !prevUpper) || (digit && !prevDigit))) label.Append(" ");
        }
        label.Append(&text[j], 0, 1);
    }
    return label;
}

/* ==== cClassExplorer::Stub: member control factory ==== */

void cClassExplorer::Stub::CreateControls(cWnd* parent, cClass* parentClass, cClass* cls, void* data, void* extra,
                                          const char* name, bool simple) {
    CreateValueControls(*this, parent, parentClass, cls, data, extra, name, simple, 0);
}

}  // namespace orvex
