// cOneClassMemberInfo: everything about one member of one object, as member
// access by index or by name gives it.
#pragma once

#include <cstdint>

#include "classengine/cOneClassStorage.h"

namespace orvex {

class cXml;
class cErrorPager;

/*
================================================================================
cOneClassMemberInfo

The record accessors (Name, IsReadOnly, ...) need a record: an info of a
member that exists.
================================================================================
*/
struct cOneClassMemberInfo {
    cClass* ParentClass;              // the class object asked
    void* ParentPtr;                  // the object whose member this is
    cClass* InfoClass;                // the descriptor, or the embedded object itself
    void* Data;                       // the member's address
    void* InfoExtra;                  // the member's extra
    cOneClassMemberStorage* Record;   // the member record, null when none

    cClass* GetParentClass() const { return ParentClass; }
    void* GetParentPtr() const { return ParentPtr; }
    cClass* GetClass() const { return InfoClass; }
    void* GetData() const { return Data; }
    void* GetExtra() const { return InfoExtra; }

    const char* Name() const { return Record->Name.Ptr(); }
    bool IsReadOnly() const { return Record->ReadOnly; }
    bool IsInvisible() const { return Record->Invisible; }
    bool IsStatic() const { return Record->Static; }
    bool IsNotSavable() const { return Record->NoSave; }
    uint32_t GetMask() const { return Record->Mask; }
    bool IsDirectCasting() const;

    // Writes the member into node through its descriptor.
    void Save(cXml* node) const;
    // Reads the member from node through its descriptor (a silent pager when
    // none is given), then writes a property back through its setter.
    void Load(cXml* node, cErrorPager* pager) const;
    // Writes a value read into Data back through the record's setter, if any.
    void AcceptAfterWrite() const;
};

}  // namespace orvex
