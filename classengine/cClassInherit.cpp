/*
 * Links a derived reflected class to its base in the registry. Both calls record each class's name
 * in the other's storage, with no duplicates. cClass_RegParent also creates, in the derived
 * storage, one record per base member with the same name and settings.
 */
#include "classengine/cClassInherit.h"

#include "classengine/cOneClassStorage.h"

namespace orvex {

static void AddName(cList<cStr>& names, const char* name) {
    // A null name is stored as the empty string. The linear scan keeps each name listed once.
    if (!name) name = "";
    for (int i = 0; i < names.Count(); i++)
        if (names[i] == name) return;
    names.Add(cStr(name));
}

// Each storage records the other class's name once.
static void LinkNames(cClass* derived, cClass* base, cOneClassStorage* derivedStorage,
                      cOneClassStorage* baseStorage) {
    if (baseStorage) AddName(baseStorage->ChildClasses, derived->GetClassName());
    if (derivedStorage) AddName(derivedStorage->ParentClasses, base->GetClassName());
}

void cClass_RegParent(cClass* derived, cClass* base) {
    if (!derived || !base) return;
    cOneClassStorage* baseStorage = base->GetClassStorage();
    cOneClassStorage* derivedStorage = derived->GetClassStorage();
    // The count is taken up front. Without a base storage nothing is copied, yet the derived
    // storage still records the base's name.
    int count = baseStorage ? baseStorage->Members.Count() : 0;
    LinkNames(derived, base, derivedStorage, baseStorage);
    if (!derivedStorage) return;
    // The base's members come first in every listing, saving and editing order.
    for (int i = 0; i < count; i++) {
        const cOneClassMemberStorage* from = baseStorage->Members[i];
        cOneClassMemberStorage* to = derivedStorage->CreateMember(from->Name.Ptr());
        // Each copy gets its own descriptor from new_element. Offsets and accessors are taken as
        // they are, so the copies reach the same places in the object.
        to->Class = from->Class ? from->Class->new_element() : nullptr;
        to->Offset = from->Offset;
        to->Extra = from->Extra;
        to->IntGetter = from->IntGetter;
        to->Getter = from->Getter;
        to->IntSetter = from->IntSetter;
        to->Setter = from->Setter;
        to->HostClass = from->HostClass;
        to->Mask = from->Mask;
        to->Static = from->Static;
        to->ReadOnly = from->ReadOnly;
        to->NoSave = from->NoSave;
        to->Invisible = from->Invisible;
        to->Simple = from->Simple;
    }
}

void cClass_RegBase(cClass* derived, cClass* base) {
    if (!derived || !base) return;
    LinkNames(derived, base, derived->GetClassStorage(), base->GetClassStorage());
}

}  // namespace orvex
