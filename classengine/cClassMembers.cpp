// Member access of cClass: the member records of a class storage seen as the
// elements of an object, by visible index and by name. Containers override the
// virtual operations to show their items instead.
#include <cstring>
#include <typeinfo>

#include "classengine/cClass.h"
#include "classengine/cClassPrintError.h"

namespace orvex {

// A class without a name prints as an empty string in the warnings below.
static const char* NameOf(cClass* object) {
    const char* name = object->GetClassName();
    return name ? name : "";
}

static void WarnUndefined(cClass* object) { cClassPrintError("Undefined class found: \"%s\"\n", NameOf(object)); }

static void WarnNotRegistered(cClass* object) { cClassPrintError("class not registered: \"%s\"", NameOf(object)); }

// A record is shown under a mask when the two share at least one bit.
static bool Shows(const cOneClassMemberStorage* record, uint32_t mask) { return (record->Mask & mask) != 0; }

// The record at a record index, null outside the records.
static cOneClassMemberStorage* RecordAt(cOneClassStorage* storage, int recordIndex) {
    if (!storage || recordIndex < 0 || recordIndex >= storage->Members.Count()) return nullptr;
    return storage->Members[recordIndex];
}

// The member's address in object; an int property's value goes to intCell.
static void* AddressOf(const cOneClassMemberStorage* record, void* object, int* intCell) {
    // An int property yields a pointer to intCell holding a copy of the value, so writing through
    // it does not reach the object, and what it shows changes when intCell is next filled;
    // IntGetter is tried before Getter.
    if (record->IntGetter) {
        *intCell = record->IntGetter(object);
        return intCell;
    }
    if (record->Getter) return record->Getter(object);
    return record->AddressIn(object);
}

static int s_ElementPtrCell;  // GetElementPtr's int property value, valid until the next one is read

// All callers share one cell, so reading a second int property overwrites what the first returned
// pointer shows.
void* cClass_PropertyAddress(const cOneClassMemberStorage* record, void* object) {
    return AddressOf(record, object, &s_ElementPtrCell);
}

// Returns the storage only when the object's dynamic type is exactly the recorded plain layout
// type and its mask shows every record, the case in which a visible index equals a record index; a
// derived class with its own type gets null.
cOneClassStorage* cClass_PlainStorage(cClass* host) {
    cOneClassStorage* storage = host->GetClassStorage();
    if (!storage || !storage->PlainLayout || typeid(*host) != *storage->PlainLayout) return nullptr;
    return host->GetClassMask() == cClass_EveryMember ? storage : nullptr;
}

/*
================================================================================
Counting and mapping
================================================================================
*/
int cClass::GetAmountOfElements() {
    // Registration comes first so that the records exist before they are counted.
    RegisterMembers();
    cOneClassStorage* storage = GetClassStorage();
    if (!storage) {
        WarnUndefined(this);
        return 0;
    }
    uint32_t mask = GetClassMask();
    if (mask == cClass_EveryMember) return storage->Members.Count();
    // With a mask of 2 and records masked 1, 2 and 3, two records are shown and the count is 2.
    int count = 0;
    for (int i = 0; i < storage->Members.Count(); i++)
        if (Shows(storage->Members[i], mask)) count++;
    return count;
}

int cClass::GetRealMaskedPosition(int index) {
    // An index at or above RecordIndexBase already names a record and bypasses the mask:
    // RecordIndexBase + 3 gives record 3.
    if (index >= RecordIndexBase) return index - RecordIndexBase;
    uint32_t mask = GetClassMask();
    if (mask == cClass_EveryMember) return index;
    cOneClassStorage* storage = GetClassStorage();
    if (!storage) {
        WarnUndefined(this);
        return 0;
    }
    // Counts shown records until the index-th one: if only records 1 and 3 are shown, visible
    // index 1 gives record 3; an index past the shown records gives 0.
    int seen = 0;
    for (int i = 0; i < storage->Members.Count(); i++) {
        if (!Shows(storage->Members[i], mask)) continue;
        if (seen == index) return i;
        seen++;
    }
    return 0;
}

/*
================================================================================
By visible index
================================================================================
*/
// The record behind a visible index, null past the records; the accessors
// below read their fields from it.
cOneClassMemberStorage* cClass::GetElementCMS(int index) {
    cOneClassStorage* storage = GetClassStorage();
    if (!storage) {
        WarnUndefined(this);
        return nullptr;
    }
    return RecordAt(storage, GetRealMaskedPosition(index));
}

const char* cClass::GetElementID(int index) {
    cOneClassMemberStorage* record = GetElementCMS(index);
    return record ? record->Name.Ptr() : nullptr;
}

// For an element that is itself a direct-casting object, the text comes from that object's
// GetThisElementView; without one, or when it returns null, the element's ID is used.
const char* cClass::GetElementView(int index, const char* context) {
    if (CheckDirectCasting() && index < GetAmountOfElements()) {
        cClass* descriptor = GetElementClass(index);
        cClass* embedded = nullptr;
        if (descriptor && descriptor->CheckDirectCasting()) embedded = static_cast<cClass*>(GetElementPtr(index, this));
        // Set after GetElementPtr, which points CurrentContext at the owning object, so the view
        // is built with the element's descriptor as context.
        if (descriptor) CurrentContext = descriptor;
        const char* view = embedded ? embedded->GetThisElementView(context) : nullptr;
        if (view) return view;
    }
    return GetElementID(index);
}

cClass* cClass::GetElementClass(int index) {
    cOneClassMemberStorage* record = GetElementCMS(index);
    return record ? record->Class : nullptr;
}

void* cClass::GetElementPtr(int index, void* object) {
    cOneClassStorage* storage = GetClassStorage();
    if (!storage) {
        WarnUndefined(this);
        return nullptr;
    }
    if (CheckDirectCasting()) CurrentContext = static_cast<cClass*>(object);
    cOneClassMemberStorage* record = RecordAt(storage, GetRealMaskedPosition(index));
    if (!record) return nullptr;
    return cClass_MemberAddress(record, object);
}

void* cClass::GetElementExtraPtr(int index) {
    cOneClassMemberStorage* record = GetElementCMS(index);
    return record ? record->Extra : nullptr;
}

cOneClassMemberInfo cClass::GetElementInfo(int index, void* object) {
    cOneClassMemberInfo info = {};
    info.ParentClass = this;
    info.ParentPtr = object;
    info.Record = RecordAt(GetClassStorage(), GetRealMaskedPosition(index));
    info.InfoClass = GetElementClass(index);
    // Int properties are read into a copy in a cell of this function's own; other elements go
    // through the virtual GetElementPtr so that containers' overrides supply their items.
    if (info.Record && info.Record->IntGetter) {
        static int s_IntCell;  // valid until the next int property is read here
        info.Data = AddressOf(info.Record, object, &s_IntCell);
    } else {
        info.Data = GetElementPtr(index, object);
    }
    info.InfoExtra = GetElementExtraPtr(index);
    // For an embedded reflected object, InfoClass becomes the object itself rather than its
    // class's shared descriptor.
    if (info.InfoClass && info.InfoClass->CheckDirectCasting()) info.InfoClass = static_cast<cClass*>(info.Data);
    return info;
}

/*
================================================================================
By name
================================================================================
*/
cOneClassMemberInfo cClass::GetElementInfo(const char* name, void* object) {
    cOneClassMemberInfo info = {};
    cOneClassStorage* storage = GetClassStorage();
    // Searches every record, masked or not, by name and takes the first match; it reads records
    // directly, so a container's items are never found this way. Without a name or storage the
    // info stays zeroed.
    if (!name || !storage) return info;
    for (int i = 0; i < storage->Members.Count(); i++) {
        cOneClassMemberStorage* record = storage->Members[i];
        if (record->Name != name) continue;
        static int s_IntCell;  // valid until the next int property is read here
        info.ParentClass = this;
        info.ParentPtr = object;
        info.Record = record;
        info.InfoClass = record->Class;
        info.Data = AddressOf(record, object, &s_IntCell);
        info.InfoExtra = record->Extra;
        if (info.InfoClass && info.InfoClass->CheckDirectCasting()) info.InfoClass = static_cast<cClass*>(info.Data);
        return info;
    }
    return info;
}

bool cClass::GetElementByName(const char* name, cClass** descriptor, void** address, void** extra, void* object) {
    if (!name) return false;
    CurrentContext = this;
    // The name is first offered as a class name: a cClassList creates and appends an item of that
    // class, and the new item's index is used; when ExpandWith gives -1 the search by ID follows.
    int index = ExpandWith(name, object);
    if (index >= 0) {
        if (descriptor) *descriptor = GetElementClass(index);
        if (address) *address = GetElementPtr(index, object);
        return true;
    }
    return FindElementByName(name, descriptor, address, extra, object);
}

// Compares each visible element's ID in order; in a cClassList the ID is the item's class name, so
// the first item of that class is found.
bool cClass::FindElementByName(const char* name, cClass** descriptor, void** address, void** extra, void* object) {
    if (!name) return false;
    CurrentContext = this;
    int count = GetAmountOfElements();
    for (int i = 0; i < count; i++) {
        const char* id = GetElementID(i);
        if (!id || strcmp(id, name) != 0) continue;
        if (descriptor) *descriptor = GetElementClass(i);
        if (address) *address = GetElementPtr(i, object);
        if (extra) *extra = GetElementExtraPtr(i);
        return true;
    }
    return false;
}

cOneClassMemberStorage* cClass::GetElementStorage(const char* name) {
    if (!name) return nullptr;
    int count = GetAmountOfElements();
    for (int i = 0; i < count; i++) {
        const char* id = GetElementID(i);
        if (!id || strcmp(id, name) != 0) continue;
        cOneClassStorage* storage = GetClassStorage();
        if (!storage) {
            WarnNotRegistered(this);
            continue;
        }
        // A direct-casting object's visible index is mapped through its mask; otherwise the
        // visible index is used as the record index.
        return RecordAt(storage, CheckDirectCasting() ? GetRealMaskedPosition(i) : i);
    }
    return nullptr;
}

const char* cClass::GetElementHostClass(const char* name) {
    cOneClassMemberStorage* record = GetElementStorage(name);
    return record ? record->HostClass : nullptr;
}

// index is a record index here; the mask is not applied.
const char* cClass::GetElementHostClass(int index) {
    cOneClassStorage* storage = GetClassStorage();
    if (!storage) {
        WarnNotRegistered(this);
        return nullptr;
    }
    cOneClassMemberStorage* record = RecordAt(storage, index);
    return record ? record->HostClass : nullptr;
}

// True when one of records 0 to count - 1 has name as its HostClass, the class name given when it
// was registered, count being the visible element count.
bool cClass::HasParentClass(const char* name) {
    if (!name) return false;
    RegisterMembers();
    int count = GetAmountOfElements();
    for (int i = 0; i < count; i++) {
        cOneClassStorage* storage = GetClassStorage();
        if (!storage) {
            WarnNotRegistered(this);
            continue;
        }
        cOneClassMemberStorage* record = RecordAt(storage, i);
        if (record && record->HostClass && strcmp(record->HostClass, name) == 0) return true;
    }
    return false;
}

}  // namespace orvex
