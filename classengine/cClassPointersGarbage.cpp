/*
 * Keeps the process-wide registry of named objects: AddClass gives an object with a name an entry
 * in the bucket of its class name, and AddRef resolves a class and object name to such an entry or
 * to a placeholder that counts references before the object exists. Entries are deleted only by
 * the destructor; released ones wait in a free list and come back with their old ID.
 */
#include "classengine/cClassPointersGarbage.h"

#include "classengine/cClassBase.h"
#include "classengine/cConstInit.h"

namespace orvex {

ORVEX_CONSTINIT cClassPointersGarbage CPGARB;

static cClass* RootOf(cClass* object) { return object ? object->GetRoot() : nullptr; }

static bool NameEquals(const cStr* name, const char* text) { return name && *name == (text ? text : ""); }

cClassPointersGarbage::~cClassPointersGarbage() {
    // Every entry is deleted through Branches; the free lists hold the same pointers, so they are
    // only emptied.
    for (int bucket = 0; bucket < BucketCount; bucket++) {
        for (int i = 0; i < Branches[bucket].Count(); i++) delete Branches[bucket][i];
        Branches[bucket].Free();
        FreeEntries[bucket].Free();
    }
}

int cClassPointersGarbage::GetBranch(const char* name) {
    if (!name) return 0;
    uint32_t sum = 0;  // unsigned: long names wrap instead of overflowing
    // Bytes above 127 count as negative. For "ab": 97 × 1 + 98 × 2 = 293, and 293 & 0xFF gives
    // bucket 37.
    for (uint32_t j = 0; name[j]; j++) sum += uint32_t(int32_t(static_cast<signed char>(name[j]))) * (j + 1);
    return int(sum & 0xFF);
}

cList<cClassPointersGarbage::Entry*>* cClassPointersGarbage::GetCPointer(const char* name) {
    return &Branches[GetBranch(name)];
}

cClassPointersGarbage::Entry* cClassPointersGarbage::EntryOf(uint32_t id) {
    if (id == NoID) return nullptr;
    // The high byte is the bucket and the low 24 bits the position: 0x05000003 is entry 3 of
    // bucket 5.
    int bucket = int(id >> 24);
    int position = int(id & 0xFFFFFF);
    if (position >= Branches[bucket].Count()) return nullptr;
    return Branches[bucket][position];
}

cClassPointersGarbage::Entry* cClassPointersGarbage::TakeEntry(int bucket) {
    cList<Entry*>& released = FreeEntries[bucket];
    if (released.Count() > 0) {
        // The most recently released entry is reused first, keeping its old ID.
        Entry* entry = released.Last();
        released.RemoveAt(released.Count() - 1);
        return entry;
    }
    Entry* entry = new Entry();
    // The ID encodes the entry's position: bucket 37 holding four entries gives 37 << 24 | 4, and
    // Branches never drops entries, so the position stays right.
    entry->ID = uint32_t(bucket) << 24 | uint32_t(Branches[bucket].Count());
    Branches[bucket].Add(entry);
    return entry;
}

void cClassPointersGarbage::Release(int bucket, Entry* entry) {
    entry->Object = nullptr;
    entry->Root = nullptr;
    entry->NamePtr = nullptr;
    entry->ObjectName.Clear();
    FreeEntries[bucket].Add(entry);
}

uint32_t cClassPointersGarbage::AddClass(cClass* object) {
    cStr* name = object->GetObjectNamePointer();
    if (!name) {
        object->SetObjectGlobalID(NoID);
        return NoID;
    }
    Entry* entry = TakeEntry(GetBranch(object->GetClassName()));
    entry->NamePtr = name;
    entry->Object = object;
    entry->Root = RootOf(object);
    entry->RefCount = 0;
    object->SetObjectGlobalID(entry->ID);
    return entry->ID;
}

void cClassPointersGarbage::DeleteClass(cClass* object) {
    if (!object->GetObjectNamePointer()) return;
    Entry* entry = EntryOf(object->GetObjectGlobalID());
    // A stale ID (its entry released and reused) must not release another object.
    if (!entry || entry->Object != object) return;
    entry->Object = nullptr;
    entry->NamePtr = nullptr;
    // While references remain, the entry stays with no object so that their IDs still resolve;
    // DelRef releases it when the last one goes.
    if (entry->RefCount == 0) Release(int(entry->ID >> 24), entry);
}

uint32_t cClassPointersGarbage::AddRef(const char* className, const char* objectName, cClass* referrer) {
    cClass* referrerRoot = RootOf(referrer);
    int bucket = GetBranch(className);
    cList<Entry*>& entries = Branches[bucket];

    // A registered object of these names: a global one or one under the same root first.
    int chosen = -1;
    // A match that is global or shares the referrer's root stops the search; failing that, the
    // last match in the bucket is taken. The ID is rebuilt from the position, which equals the
    // entry's ID.
    for (int i = 0; i < entries.Count(); i++) {
        Entry* entry = entries[i];
        if (!entry->Object || !NameEquals(entry->NamePtr, objectName)) continue;
        if (cStr::Compare(entry->Object->GetClassName(), className) != 0) continue;
        chosen = i;
        if (entry->Object->CheckIfObjectIsGlobal() || RootOf(entry->Object) == referrerRoot) break;
    }
    if (chosen >= 0) {
        entries[chosen]->RefCount++;
        return uint32_t(bucket) << 24 | uint32_t(chosen);
    }

    // A placeholder made by an earlier reference to the same names.
    for (int i = 0; i < entries.Count(); i++) {
        Entry* entry = entries[i];
        // Only entries with no object that still carry both names qualify, so references with an
        // empty name never share a placeholder.
        if (entry->Object || entry->NamePtr || entry->ObjectName.IsEmpty() || entry->ClassName.IsEmpty()) continue;
        if (entry->ObjectName != (objectName ? objectName : "") || entry->ClassName != (className ? className : ""))
            continue;
        entry->RefCount++;
        return entry->ID;
    }

    Entry* placeholder = TakeEntry(bucket);
    placeholder->Referrer = referrer;
    placeholder->NamePtr = nullptr;
    placeholder->Object = nullptr;
    placeholder->ObjectName = objectName ? objectName : "";
    placeholder->ClassName = className ? className : "";
    placeholder->Root = referrerRoot;
    placeholder->RefCount = 1;
    return placeholder->ID;
}

void cClassPointersGarbage::AddRef(uint32_t id) {
    Entry* entry = EntryOf(id);
    if (entry) entry->RefCount++;
}

void cClassPointersGarbage::DelRef(uint32_t id) {
    Entry* entry = EntryOf(id);
    if (!entry) return;
    entry->RefCount--;
    // A registered object's entry is kept even at a count of zero; it goes only once DeleteClass
    // has cleared its object.
    if (entry->RefCount == 0 && !entry->Object) Release(int(id >> 24), entry);
}

}  // namespace orvex
