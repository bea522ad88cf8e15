// Deep copy of reflected objects: member by member through the descriptors,
// matched by member name and descriptor class name.
#include "classengine/cClass.h"
#include "classengine/cClassSave.h"

namespace orvex {

static bool SameClassName(cClass* a, cClass* b) { return cStr::Compare(a->GetClassName(), b->GetClassName()) == 0; }

bool cClass::FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                      void* destinationExtra, cClassCopyContext* context) {
    if (source == destination) return true;
    cOneClassStorage* storage = GetClassStorage();
    if (!storage || storage->Members.Count() == 0 || !CheckDirectCasting())
        return cClass_CopyThroughText(this, source, sourceExtra, destinationClass, destination, destinationExtra);
    if (!destinationClass) return false;
    uint32_t mask = GetClassMask();
    for (int i = 0; i < storage->Members.Count(); i++) {
        cOneClassMemberStorage* record = storage->Members[i];
        if ((record->Mask & mask) == 0 || !record->Class) continue;
        // No value of its own: the copy would overwrite the head of the object.
        if (record->PointsAtHost() && !record->Class->CheckDirectCasting()) continue;
        cClass* toDescriptor = nullptr;
        void* toAddress = nullptr;
        void* toExtra = nullptr;
        if (!destinationClass->GetElementByName(record->Name.Ptr(), &toDescriptor, &toAddress, &toExtra, destination))
            continue;
        if (!toDescriptor) continue;
        if (toAddress == destination && !toDescriptor->CheckDirectCasting()) continue;  // the same, in the destination
        void* fromAddress = GetElementPtr(i + RecordIndexBase, source);
        cClass* fromClass = record->Class->CheckDirectCasting() ? static_cast<cClass*>(fromAddress) : record->Class;
        cClass* toClass = toDescriptor->CheckDirectCasting() ? static_cast<cClass*>(toAddress) : toDescriptor;
        if (!fromClass || !toClass || !SameClassName(fromClass, toClass) || fromAddress == toAddress) continue;
        fromClass->FullCopy(fromAddress, record->Extra, toClass, toAddress, toExtra, context);
        if (record->IntSetter) {
            record->IntSetter(destinationClass, *static_cast<int*>(toAddress));
        } else if (record->Setter) {
            record->Setter(destination, toAddress);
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
