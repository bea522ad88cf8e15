// cClassExplorer::Stub's member control factory: turns one reflected value
// into the windows that edit it (recursing into sub-objects as nested
// panels) and appends a control record for every window it makes; and the
// labels shown for member names.
//
//   Value, records      what one call's records share; parts of composites
//   leaf table          one control per descriptor name
//   captions            label and value text
//   nodes               resolving the value, panel, open flag, pointer
//                       targets, the members (the factory proper)
//   GetDisplayName      member name -> label
#include <cstring>

#include "classengine/cEnums.h"
#include "explorer/cClassExplorer.h"
#include "explorer/cClassExplorerCommands.h"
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

bool IsPointerClassName(const char* name) { return cClassExplorer_NameBeginsWith(name, "cClassPtr."); }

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

template <class V>
V* As(const Value& v) {
    return static_cast<V*>(v.Data);
}

// Edits, check box and key binding: one control bound to the value.
template <class V>
void MakeEdit(const Value& v, cWnd* parent, const char* caption) {
    AddControl(v, parent, new cEdit(parent, As<V>(v), caption, 0, 0, 0, true, true));
}
void MakeCheckBox(const Value& v, cWnd* parent, const char* caption) {
    AddControl(v, parent, new cCheckBox(parent, As<bool>(v), caption, 0, 0, 0, true, true));
}
void MakeBindButton(const Value& v, cWnd* parent, const char* caption) {
    AddControl(v, parent, new cBindButton(parent, As<int>(v), caption, 0, 0, 0, true, true));
}

// The plain and edit sliders: minimum and maximum are two values at the
// extra. A slider reads its range every frame, so without one it makes none.
template <class V, bool WithEdit>
void MakeSlider(const Value& v, cWnd* parent, const char* caption) {
    const V* range = static_cast<const V*>(v.Extra);
    if (!range) return;
    if (WithEdit)
        AddComposite(v, parent, new cEditSlider(parent, As<V>(v), range, range + 1, caption, true, true), nullptr);
    else
        AddControl(v, parent, new cSlider(parent, As<V>(v), range, range + 1, caption, 0, 0, 0, true, true));
}

// Value, minimum and maximum lie one after the other; the parts are the
// value edit, minimum edit, maximum edit and slider.
template <class V>
void MakeSliderRanged(const Value& v, cWnd* parent, const char* caption) {
    static const int offsets[] = {0, 4, 8, 0};
    V* at = As<V>(v);
    AddComposite(v, parent, new cSliderRanged(parent, at, at + 1, at + 2, caption, true, true), offsets);
}

void MakeButton(const Value& v, cWnd* parent, const char* caption) {
    AddControl(v, parent, new cButton(parent, caption, 0, 0, 0, true, true));
}

void MakeComboBox(const Value& v, cWnd* parent, const char* caption) {
    cList<cStr> items;
    ItemsByValue(static_cast<const cEnum*>(v.Extra), &items);
    AddControl(v, parent, new cComboBox(parent, As<int>(v), caption, items, 0, 0, 0, true, true));
}

void MakeSeparator(const Value& v, cWnd* parent, const char* caption) {
    AddControl(v, parent, new cSeparator(parent, caption, true));
}

// Component k of a vector edit edits the value 4k bytes on.
template <class V, int Count>
void MakeEditVec(const Value& v, cWnd* parent, const char* caption) {
    static const int offsets[] = {0, 4, 8, 12};
    AddComposite(v, parent, new cEditVec(Count, parent, As<V>(v), caption, true, true), offsets);
}

template <int Kind>
void MakeFilePn(const Value& v, cWnd* parent, const char* caption) {
    cFilePn* field = new cFilePn(parent, As<cStr>(v), caption, true, true);
    field->FileKind = Kind;
    AddComposite(v, parent, field, nullptr);
}

void MakeImageSwatch(const Value& v, cWnd* parent, const char* caption) {
    AddControl(v, parent, new cImageSwatch(parent, As<int>(v), caption, 0, 0, 0, true, true));
}
void MakeColorSwatch(const Value& v, cWnd* parent, const char* caption) {
    AddControl(v, parent, new cColorSwatch(parent, As<const float>(v), caption, 0, 0, 0, true, true));
}

// The controls by descriptor name, compared exactly, first match first.
const struct LeafKind {
    const char* Name;
    void (*Make)(const Value& v, cWnd* parent, const char* caption);
    bool Binds;  // reads or writes the value
} LeafKinds[] = {
    {"_cFloat", MakeEdit<float>, true},
    {"_cInt", MakeEdit<int>, true},
    {"_cBool", MakeCheckBox, true},
    {"_cStr", MakeEdit<cStr>, true},
    {"_cBind", MakeBindButton, true},
    {"_cSliderI", MakeSlider<int, false>, true},
    {"_cSliderF", MakeSlider<float, false>, true},
    {"_cEditSliderI", MakeSlider<int, true>, true},
    {"_cEditSliderF", MakeSlider<float, true>, true},
    {"_cSliderRangedI", MakeSliderRanged<int>, true},
    {"_cSliderRangedF", MakeSliderRanged<float>, true},
    {"_cButton", MakeButton, false},
    {"_cIndex", MakeComboBox, true},
    {"_cSeparator", MakeSeparator, false},
    {"_cFloat2", MakeEditVec<float, 2>, true},
    {"_cFloat3", MakeEditVec<float, 3>, true},
    {"_cFloat4", MakeEditVec<float, 4>, true},
    {"_cVec2i", MakeEditVec<int, 2>, true},
    {"_cVec3i", MakeEditVec<int, 3>, true},
    {"_cImageFile", MakeFilePn<cFilePn::Kind::Image>, true},
    {"_cModelFile", MakeFilePn<cFilePn::Kind::Model>, true},
    {"_cAnimFile", MakeFilePn<cFilePn::Kind::Anim>, true},
    {"_cCameraFile", MakeFilePn<cFilePn::Kind::Camera>, true},
    {"_cBspFile", MakeFilePn<cFilePn::Kind::Bsp>, true},
    {"_cSoundFile", MakeFilePn<cFilePn::Kind::Sound>, true},
    {"_cXmlFile", MakeFilePn<cFilePn::Kind::Xml>, true},
    {"_cImageID", MakeImageSwatch, true},
    {"_cColor", MakeColorSwatch, true},
};

// Any other "_cLabel..." name shows its caption only.
bool LabelBinds(const char* className) {
    return !std::strcmp(className, "_cLabel") || !std::strcmp(className, "_cLabelInt") ||
           !std::strcmp(className, "_cLabelEnum");
}

// The control of a leaf by its descriptor name; an unknown name makes none,
// and neither does a bound kind without storage (an unstored member).
void MakeLeaf(const Value& v, cWnd* parent, const char* className, const char* caption) {
    for (const LeafKind& kind : LeafKinds) {
        if (std::strcmp(className, kind.Name) != 0) continue;
        if (v.Data || !kind.Binds) kind.Make(v, parent, caption);
        return;
    }
    if (!cClassExplorer_NameBeginsWith(className, "_cLabel")) return;
    if (v.Data || !LabelBinds(className)) AddControl(v, parent, MakeLabel(v, parent, className, caption));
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
