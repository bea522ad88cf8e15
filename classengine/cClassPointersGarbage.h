// cClassPointersGarbage: the registry of named objects. Objects that have a
// name get 32-bit global IDs, and references to objects by class name and
// object name are counted, also before the object exists. The process has
// one, CPGARB, usable from any static initialiser.
#pragma once

#include <cstdint>

#include "foundation/cStr.h"

namespace orvex {

class cClass;

/*
================================================================================
cClassPointersGarbage

An ID is bucket << 24 | position in the bucket at creation; 0xFFFFFFFF is
none. The bucket comes from the class name. Released entries are reused last
in, first out, and keep their IDs.
================================================================================
*/
class cClassPointersGarbage {
public:
    static constexpr uint32_t NoID = 0xFFFFFFFFu;
    static constexpr int BucketCount = 256;

    struct Entry {
        uint32_t ID;
        int RefCount;      // references counted by AddRef and not released
        cClass* Object;    // the registered object; null for a placeholder or a deleted object
        cClass* Root;      // topmost ancestor of the object (of the referrer for a placeholder)
        cClass* Referrer;  // the object that made the placeholder
        cStr* NamePtr;     // the object's name; null for a placeholder
        cStr ObjectName;   // the object name of a placeholder
        cStr ClassName;    // the class name of a placeholder
    };

    cList<Entry*> Branches[BucketCount];     // each bucket's entries in creation order
    cList<Entry*> FreeEntries[BucketCount];  // released entries of each bucket

    constexpr cClassPointersGarbage() = default;
    ~cClassPointersGarbage();
    cClassPointersGarbage(const cClassPointersGarbage&) = delete;
    cClassPointersGarbage& operator=(const cClassPointersGarbage&) = delete;

    // Low 8 bits of the sum of each signed character times its position + 1;
    // 0 for a null or empty name.
    static int GetBranch(const char* name);
    // The entry list of name's bucket.
    cList<Entry*>* GetCPointer(const char* name);

    // Registers an object that has a name; its ID, also stored in the object.
    uint32_t AddClass(cClass* object);
    // Releases a registered object; its entry is reused once no reference is left.
    void DeleteClass(cClass* object);
    // Counts a reference to the object of these names, making a placeholder
    // entry when no registered object has them; the entry's ID.
    uint32_t AddRef(const char* className, const char* objectName, cClass* referrer);
    void AddRef(uint32_t id);
    void DelRef(uint32_t id);

private:
    Entry* EntryOf(uint32_t id);
    // A released entry of the bucket, or a new one appended to it.
    Entry* TakeEntry(int bucket);
    void Release(int bucket, Entry* entry);
};

extern cClassPointersGarbage CPGARB;

}  // namespace orvex
