#include "classengine/cClass.h"

namespace orvex {

cClass* cClass::CurrentContext = nullptr;
bool cClass::StaticMode = false;
bool cClass::ReadOnlyMode = false;
bool cClass::InvisibleMode = false;
bool cClass::NoSaveMode = false;
bool cClass::SimpleMode = false;

/*
================================================================================
Construction in place
================================================================================
*/
// Calls visit(descriptor, address) for each member of host that has a
// descriptor, in order. A host that shows its records one for one is walked
// over its records, fetched once; any other is asked through its element
// operations, the count again after every member (a member may add elements).
template <class Visit>
static void ForEachMember(cClass* host, Visit visit) {
    if (cOneClassStorage* storage = cClass_PlainStorage(host)) {
        host->RegisterMembers();  // what counting the members does first
        for (int i = 0; i < storage->Members.Count(); i++) {
            const cOneClassMemberStorage* record = storage->Members[i];
            if (!record->Class) continue;
            cClass::CurrentContext = host;  // as GetElementPtr leaves it
            visit(record->Class, cClass_MemberAddress(record, host));
        }
        return;
    }
    for (int i = 0; i < host->GetAmountOfElements(); i++) {
        cClass* descriptor = host->GetElementClass(i);
        if (descriptor) visit(descriptor, host->GetElementPtr(i, host));
    }
}

// At this level CallDtor does nothing: the bare base is not direct-casting.
cClass::~cClass() { CallDtor(this); }

void cClass::CallCtor(void* object) {
    Init();
    if (!CheckDirectCasting()) return;
    cClass* host = static_cast<cClass*>(object);
    ForEachMember(host, [host](cClass* descriptor, void* address) {
        // A value member without an address points at the object itself: its
        // default would be written over the object's head.
        if (address == host && !descriptor->CheckDirectCasting()) return;
        descriptor->CallCtor(address);
    });
    host->CustomCtor();
}

void cClass::CallDtor(void* object) {
    if (!CheckDirectCasting()) return;
    cClass* host = static_cast<cClass*>(object);
    host->CustomDtor();
    ForEachMember(host, [](cClass* descriptor, void* address) { descriptor->CallDtor(address); });
}

void cClass::CallOnProcess(void* object) {
    if (!CheckDirectCasting()) return;
    cClass* host = static_cast<cClass*>(object);
    host->OnProcess();
    ForEachMember(host, [](cClass* descriptor, void* address) { descriptor->CallOnProcess(address); });
}

void cClass::AndFlags(void* object, uint8_t mask) {
    if (!CheckDirectCasting()) return;
    cClass* host = static_cast<cClass*>(object);
    host->Flags &= mask;
    ForEachMember(host, [mask](cClass* descriptor, void* address) { descriptor->AndFlags(address, mask); });
}

/*
================================================================================
Parents
================================================================================
*/
void cClass::SetParent(cClass* parent) {
    Parent = parent;
    cOneClassStorage* storage = GetClassStorage();
    if (storage && storage->Prototype) cClass_SetParentOfEmbedded(storage, this);
}

cClass* cClass::GetRoot() {
    if (!GetParent()) return nullptr;
    cClass* current = this;
    for (;;) {
        cClass* parent = current->GetParent();
        if (!parent || parent == current) return current;
        current = parent;
    }
}

cClass* cClass::GetParent(int generation) {
    cClass* parent = Parent;
    for (int step = 1; step < generation && parent; step++) parent = parent->Parent;
    return parent;
}

int cClass::IndexOfThis() { return Parent ? Parent->IndexOf(this) : -1; }

bool cClass::ForceProperty() {
    if (CheckDirectCasting() && Parent) return Parent->ForceProperty();
    return false;
}

/*
================================================================================
Plain defaults of the virtual operations
================================================================================
*/
const char* cClass::GetThisElementView(const char*) { return nullptr; }
void cClass::RemoveAt(int, int) {}
int cClass::Add(cClass*) { return -1; }
int cClass::ExpandWith(const char*, void*) { return -1; }
int cClass::IndexOf(const void*) { return -1; }
bool cClass::MoveElement(int, char) { return false; }
bool cClass::AskParentForUsingExpansionClass(char*, char*) { return true; }
void cClass::Call(void*) {}
void cClass::SetSectionStatus(int) {}
void cClass::SetObjectGlobalID(uint32_t) {}
bool cClass::CompatibleWith(const char*, int) { return true; }
bool cClass::IsEnabled(const char*) { return true; }
bool cClass::IsReadOnly(const char*) { return false; }
bool cClass::OnChangeMember(cClass*, void*, void*, const char*) { return false; }
void cClass::SetEnumName(const char*) {}

cStr cClass::ToString(bool* changed) {
    if (changed) *changed = false;
    return ToString();
}

cStr cClass::ToString() { return cStr(); }

cClass* cClass::new_element() { return new cClass; }

// Classes that keep the base lookup share this one cache; every registered
// class and descriptor has a cache of its own.
cOneClassStorage* cClass::GetClassStorage() {
    static cOneClassStorage* s_Storage;
    return cClass_CachedStorage(&s_Storage, GetClassName());
}

}  // namespace orvex
