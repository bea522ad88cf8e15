// The editable view of the property editor over an object's elements: rows
// filtered by a flag word, nodes told from properties, the editor attributes
// of each member, and the classes that may be added at an expansion slot.
#include "classengine/cClass.h"
#include "classengine/cClassExpParams.h"
#include "classengine/cClassSave.h"

namespace orvex {

// Flag word of the editable-view operations.
static const unsigned IncludeProperties = 1;  // elements that are not nodes
static const unsigned IncludeNodes = 2;       // elements that are nodes
static const unsigned AddExpansionSlot = 4;   // one slot after the elements when the class has expansion rules
static const unsigned IncludeAll = IncludeProperties | IncludeNodes;
static const unsigned EditorFlags = 7;        // what the property editor passes

// Expansion rules (GetExpansionRules).
static const int ExpandWithBase = 1;     // the base class itself may be added
static const int ExpandWithDerived = 2;  // classes registered as derived from it may be added
static const int ExpandEverywhere = 8;   // offered at every index; no extra slot when there are elements

static const char* const AddRowName = "add...";

/*
================================================================================
Classification
================================================================================
*/

// The object whose elements are shown: the object argument for a reflected
// class, else the class object itself.
static cClass* Shown(cClass* classObject, void* object) {
    return classObject->CheckDirectCasting() && object ? static_cast<cClass*>(object) : classObject;
}

bool cClass::CheckIfElementIsNode(int index, void* object) {
    cClass* shown = Shown(this, object);
    if (index < 0 || index >= shown->GetAmountOfElements()) return false;
    cClass* descriptor = shown->GetElementClass(index);
    void* address = shown->GetElementPtr(index, shown);
    if (!descriptor || !address) return false;
    return descriptor->GetAmountOfEditableElements(address, EditorFlags) != 0;
}

// Whether element index of the shown object is included under flags.
static bool IsIncluded(cClass* classObject, void* object, int index, unsigned flags) {
    cClass* shown = Shown(classObject, object);
    bool node = classObject->CheckIfElementIsNode(index, object);
    cClass* descriptor = shown->GetElementClass(index);
    if (descriptor && descriptor->CheckDirectCasting()) {
        cClass* element = static_cast<cClass*>(shown->GetElementPtr(index, shown));
        if (element && element->ForceProperty()) node = false;
    }
    if (classObject->CheckDirectCasting() && object) {
        // Every element of a top-level object is a node, unless it forces properties.
        cClass* host = static_cast<cClass*>(object);
        node = (node || !host->GetParent()) && !host->ForceProperty();
    }
    return node ? (flags & IncludeNodes) != 0 : (flags & IncludeProperties) != 0;
}

int cClass::GetAmountOfEditableElements(void* object, unsigned flags) {
    cClass* shown = Shown(this, object);
    int elements = shown->GetAmountOfElements();
    if (object && CheckDirectCasting() && (flags & IncludeProperties) && static_cast<cClass*>(object)->ForceProperty())
        flags |= AddExpansionSlot;
    int count = 0;
    if ((flags & IncludeAll) == IncludeAll) {
        count = elements;
    } else {
        for (int i = 0; i < elements; i++)
            if (IsIncluded(this, object, i, flags)) count++;
    }
    int rules = shown->GetExpansionRules();
    if (count > 0 && (rules & ExpandEverywhere)) return count;
    return count + (rules != 0 && (flags & AddExpansionSlot) ? 1 : 0);
}

int cClass::GetIndexOfEditableElement(int index, void* object, unsigned flags) {
    if (index < 0) return -1;
    int elements = Shown(this, object)->GetAmountOfElements();
    if ((flags & IncludeAll) == IncludeAll) return index < elements ? index : -1;
    int seen = 0;
    for (int i = 0; i < elements; i++) {
        if (!IsIncluded(this, object, i, flags)) continue;
        if (seen == index) return i;
        seen++;
    }
    return -1;
}

/*
================================================================================
Elements by editable index
================================================================================
*/
cClass* cClass::GetEditableElementClass(int index, void* object, unsigned flags) {
    int element = GetIndexOfEditableElement(index, object, flags);
    return element < 0 ? nullptr : Shown(this, object)->GetElementClass(element);
}

void* cClass::GetEditableElementData(int index, void* object, unsigned flags) {
    int element = GetIndexOfEditableElement(index, object, flags);
    cClass* shown = Shown(this, object);
    return element < 0 ? nullptr : shown->GetElementPtr(element, shown);
}

void* cClass::GetEditableElementExtra(int index, void* object, unsigned flags) {
    int element = GetIndexOfEditableElement(index, object, flags);
    return element < 0 ? nullptr : Shown(this, object)->GetElementExtraPtr(element);
}

bool cClass::CheckIfEditableElementIsNode(int index, void* object, unsigned flags) {
    int element = GetIndexOfEditableElement(index, object, flags);
    return element >= 0 && CheckIfElementIsNode(element, object);
}

const char* cClass::GetEditableElementName(int index, void* object, unsigned flags) {
    int element = GetIndexOfEditableElement(index, object, flags);
    return element < 0 ? AddRowName : Shown(this, object)->GetElementID(element);
}

const char* cClass::GetEditableElementView(int index, void* object, const char* context, unsigned flags) {
    int element = GetIndexOfEditableElement(index, object, flags);
    return element < 0 ? AddRowName : Shown(this, object)->GetElementView(element, context);
}

// The member record behind an editable index; null for the expansion slot,
// a record index outside the records, or a class without storage.
static cOneClassMemberStorage* EditableRecord(cClass* classObject, int index, void* object, unsigned flags) {
    int element = classObject->GetIndexOfEditableElement(index, object, flags);
    if (element < 0) return nullptr;
    cClass* shown = Shown(classObject, object);
    cOneClassStorage* storage = shown->GetClassStorage();
    if (!storage) return nullptr;
    int recordIndex = shown->GetRealMaskedPosition(element);
    if (recordIndex < 0 || recordIndex >= storage->Members.Count()) return nullptr;
    return storage->Members[recordIndex];
}

bool cClass::CheckIfElementReadOnly(int index, void* object, unsigned flags) {
    cOneClassMemberStorage* record = EditableRecord(this, index, object, flags);
    return record && record->ReadOnly;
}

bool cClass::CheckIfElementSimple(int index, void* object, unsigned flags) {
    cOneClassMemberStorage* record = EditableRecord(this, index, object, flags);
    return record && record->Simple;
}

bool cClass::CheckIfElementInvisible(int index, void* object, unsigned flags) {
    cOneClassMemberStorage* record = EditableRecord(this, index, object, flags);
    return record && record->Invisible;
}

/*
================================================================================
Expansion list
================================================================================
*/

// No parent, no data, or the parent agrees to an element of className.
static bool ParentConsents(cClass* parent, const char* data, const char* className) {
    if (!parent || !data) return true;
    return parent->AskParentForUsingExpansionClass(const_cast<char*>(data), const_cast<char*>(className));
}

// A class name that stays valid for the run: the prototype's own, else the registry's entry.
static const char* LastingName(cOneClassStorage* storage, const char* name) {
    if (storage && storage->Prototype && storage->Prototype->GetClassName()) return storage->Prototype->GetClassName();
    return name;
}

bool cClass::GetEditableElementExpansionList(cClassExpParams& params, int index, void* object, unsigned flags,
                                             cClass* parent, const char* data) {
    int rules = GetExpansionRules();
    if (CheckDirectCasting()) CurrentContext = static_cast<cClass*>(object);
    bool atSlot = (rules & (ExpandWithBase | ExpandWithDerived)) && GetIndexOfEditableElement(index, object, flags) == -1;
    if (!(rules & ExpandEverywhere) && !atSlot) return false;
    const char* base = Shown(this, object)->GetExpansionBaseClass();
    if (!base) return false;
    cOneClassStorage* baseStorage = ORVEX_CGARB.GetClass(base);

    if ((rules & ExpandWithBase) && ParentConsents(parent, data, base)) {
        params.Classes.Add(LastingName(baseStorage, base));
        if (!baseStorage->RegisteredName.IsEmpty()) {
            params.NameIndices.Add(params.Names.Add(baseStorage->RegisteredName.Ptr()));
        } else {
            params.NameIndices.Add(-1);
        }
    }
    if (rules & ExpandWithDerived) {
        for (int i = 0; i < baseStorage->ChildClasses.Count(); i++) {
            const char* child = baseStorage->ChildClasses[i].Ptr();
            if (cStr::Compare(child, base) == 0 || !ParentConsents(parent, data, child)) continue;
            cOneClassStorage* childStorage = ORVEX_CGARB.FindClass(child);
            params.Classes.Add(LastingName(childStorage, child));
            if (!childStorage || childStorage->RegisteredName.IsEmpty()) {
                params.NameIndices.Add(-1);
                continue;
            }
            const char* registered = childStorage->RegisteredName.Ptr();
            int position = -1;
            for (int n = params.Names.Count() - 1; n >= 0 && position < 0; n--)
                if (cStr::Compare(params.Names[n], registered) == 0) position = n;
            if (position < 0) position = params.Names.Add(registered);
            params.NameIndices.Add(position);
        }
    }
    if (params.Names.Count() < 2) params.Names.Clear();
    return params.Classes.Count() > 0;
}

/*
================================================================================
Containment
================================================================================
*/
bool cClass::ContainsMember(cClass* target) { return cClass_ContainsMember(this, this, target); }

bool cClass_ContainsMember(cClass* descriptor, void* object, cClass* target) {
    if (!descriptor || !descriptor->CheckDirectCasting()) return false;
    cClass* shown = object ? static_cast<cClass*>(object) : descriptor;
    int count = shown->GetAmountOfEditableElements(shown, EditorFlags);
    for (int k = 0; k < count; k++) {
        void* data = shown->GetEditableElementData(k, shown, EditorFlags);
        if (data && data == static_cast<void*>(target)) return true;
        if (shown->CheckIfElementInvisible(k, shown, EditorFlags)) continue;
        if (cClass_ContainsMember(shown->GetEditableElementClass(k, shown, EditorFlags), data, target)) return true;
    }
    return false;
}

}  // namespace orvex
