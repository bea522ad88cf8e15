// Deep copy of reflected objects: member by member through the descriptors,
// matched by member name and descriptor class name.
#include "classengine/cClass.h"
#include "classengine/cClassSave.h"

namespace orvex {

static bool SameClassName(cClass* a, cClass* b) { return cStr::Compare(a->GetClassName(), b->GetClassName()) == 0; }

// The member a record names in the destination: as GetElementByName finds it
// (the first member of that name), either through the destination class's
// element operations or, when source and destination classes share a plain
// storage, directly: the first record of the same name.
struct cCopyTarget {
    cClass* Descriptor = nullptr;
    void* Address = nullptr;
    void* Extra = nullptr;
};

static bool FindTarget(cClass* destinationClass, void* destination, cOneClassStorage* shared, int recordIndex,
                       const char* name, cCopyTarget* target) {
    if (!shared)
        return destinationClass->GetElementByName(name, &target->Descriptor, &target->Address, &target->Extra,
                                                  destination);
    const cOneClassMemberStorage* record = shared->Members[shared->FirstOfName(recordIndex)];
    target->Descriptor = record->Class;
    cClass::CurrentContext = static_cast<cClass*>(destination);  // as GetElementPtr leaves it
    target->Address = cClass_MemberAddress(record, destination);
    target->Extra = record->Extra;
    return true;
}

bool cClass::FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                      void* destinationExtra, cClassCopyContext* context) {
    if (source == destination) return true;
    cOneClassStorage* storage = GetClassStorage();
    if (!storage || storage->Members.Count() == 0 || !CheckDirectCasting())
        return cClass_CopyThroughText(this, source, sourceExtra, destinationClass, destination, destinationExtra);
    if (!destinationClass) return false;
    // Source and destination of one class with plain storage: member i is member i.
    cOneClassStorage* shared = cClass_PlainStorage(this);
    if (shared && cClass_PlainStorage(destinationClass) != shared) shared = nullptr;
    bool reconnected = false;
    uint32_t mask = GetClassMask();
    for (int i = 0; i < storage->Members.Count(); i++) {
        cOneClassMemberStorage* record = storage->Members[i];
        if ((record->Mask & mask) == 0 || !record->Class) continue;
        // No value of its own: the copy would overwrite the head of the object.
        if (record->PointsAtHost() && !record->Class->CheckDirectCasting()) continue;
        if (shared && !reconnected) {
            // What the look-up by name does first: the destination class
            // counts its members, reconnecting its embedded objects.
            cClass::CurrentContext = destinationClass;
            destinationClass->RegisterMembers();
            reconnected = true;
        }
        cCopyTarget to;
        if (!FindTarget(destinationClass, destination, shared, i, record->Name.Ptr(), &to)) continue;
        if (!to.Descriptor) continue;
        if (to.Address == destination && !to.Descriptor->CheckDirectCasting()) continue;  // the same, in the destination
        void* fromAddress;
        if (shared) {
            CurrentContext = static_cast<cClass*>(source);  // as GetElementPtr leaves it
            fromAddress = cClass_MemberAddress(record, source);
        } else {
            fromAddress = GetElementPtr(i + RecordIndexBase, source);
        }
        cClass* fromClass = record->Class->CheckDirectCasting() ? static_cast<cClass*>(fromAddress) : record->Class;
        cClass* toClass = to.Descriptor->CheckDirectCasting() ? static_cast<cClass*>(to.Address) : to.Descriptor;
        if (!fromClass || !toClass || fromAddress == to.Address) continue;
        if (fromClass != toClass && !SameClassName(fromClass, toClass)) continue;
        fromClass->FullCopy(fromAddress, record->Extra, toClass, to.Address, to.Extra, context);
        if (record->IntSetter) {
            record->IntSetter(destinationClass, *static_cast<int*>(to.Address));
        } else if (record->Setter) {
            record->Setter(destination, to.Address);
        }
    }
    return true;
}

cClass* cClass::Clone() {
    cClass* copy = new_element();
    if (copy) copy->FullCopy(this, nullptr, copy, copy, nullptr, nullptr);
    return copy;
}

}  // namespace orvex
