// cOneClassStorage: what the class registry keeps per class name (the palette
// prototype, the member records and the related class names), and
// cOneClassMemberStorage, the record of one registered member.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "foundation/cList.h"
#include "foundation/cStr.h"

namespace orvex {

class cClass;

// Member records alive (each constructor adds one, each destructor takes one).
extern int num_cOneClassMemberStorage;

/*
================================================================================
cOneClassMemberStorage

One registered member. Offset is relative to the start of the object, or the
absolute address of a static member; properties have no address and reach
their value through the accessors.
================================================================================
*/
class cOneClassMemberStorage {
public:
    cClass* Class;     // the descriptor; owned
    cStr Name;         // XML tag and editor caption
    int64_t Offset;    // byte offset, absolute address (Static), or 0
    bool ReadOnly;     // editor shows it read-only
    bool Invisible;    // editor hides it
    bool Static;       // Offset is an absolute address
    bool NoSave;       // not written to XML
    bool Simple;       // editor shows it in simple form
    void* Extra;       // descriptor data (slider range, enumeration); not owned
    int (*IntGetter)(void* object);
    void* (*Getter)(void* object);
    void (*IntSetter)(void* object, int value);
    void (*Setter)(void* object, void* value);
    const char* HostClass;  // name of the class that registered the member
    bool IsClassMember;     // given at registration: an embedded reflected object
    uint32_t Mask;          // visibility bits matched against the class mask

    cOneClassMemberStorage();
    ~cOneClassMemberStorage();
    cOneClassMemberStorage(const cOneClassMemberStorage&) = delete;
    cOneClassMemberStorage& operator=(const cOneClassMemberStorage&) = delete;

    // Hook for checking a registration; it accepts every one.
    void CheckValidRegistration(void* address, const char* name);

    // Hands a value read into a property's temporary to its setter on object:
    // the int setter with the int at value, else the general setter with
    // value; nothing for a member without a setter.
    void WriteBack(void* object, void* value) const;

    // The member's address is the object itself: a member registered without
    // an address, or a button (which points at its host). Such a member has no
    // value of its own to load or copy.
    bool PointsAtHost() const { return Offset == 0 && !Static && !IntGetter && !Getter; }

    // Where a member with storage lives: the absolute address of a static
    // member, else object plus Offset. Properties go through their getters.
    void* AddressIn(void* object) const {
        if (Static) return reinterpret_cast<void*>(static_cast<intptr_t>(Offset));
        return static_cast<char*>(object) + Offset;
    }
};

/*
================================================================================
cOneClassStorage

Storages live for the whole run; the destructor (never reached while the
registry holds the storage) frees the prototype and the lists but leaves the
member records alone.
================================================================================
*/
class cOneClassStorage {
public:
    cClass* Prototype;                         // palette prototype, owned; null until registered
    cList<cOneClassMemberStorage*> Members;    // member records in registration order, owned
    cList<cStr> ChildClasses;                  // classes registered as derived from this one
    cList<cStr> ParentClasses;                 // classes registered as bases of this one
    cStr RegisteredName;                       // optional second name given at registration

    // The C++ class whose instances show exactly these records as their
    // elements, one for one (it overrides none of the element operations);
    // null until that class first asks for its storage. For its instances the
    // engine walks the records itself instead of asking member by member.
    const std::type_info* PlainLayout;

    cOneClassStorage() : Prototype(nullptr), PlainLayout(nullptr), m_Scanned(0) {}
    ~cOneClassStorage();
    cOneClassStorage(const cOneClassStorage&) = delete;
    cOneClassStorage& operator=(const cOneClassStorage&) = delete;

    // Appends a record with that name and every other field unset.
    cOneClassMemberStorage* CreateMember(const char* name);

    // An exact, non-empty entry of ChildClasses / ParentClasses equals name.
    bool CheckChildren(const char* name);
    bool CheckParent(const char* name);
    // Over the non-empty entries of list: equal to text (exact) or containing it.
    static bool CheckString(cList<cStr>* list, const char* text, bool exact);
    // CheckString over the parents, then the children, as asked.
    bool CheckAll(const char* name, bool parents, bool children, bool exact);

    // Indexes of the records whose descriptor is direct-casting (embedded
    // reflected objects). Every object is reconnected to its embedded objects
    // whenever it is enumerated, so the answer is kept and only records added
    // since the last call are examined.
    const cList<int>& EmbeddedRecords();

    // The first record named name, the one every look-up by name finds; -1
    // when there is none. Record hint is tried first: files list the members
    // in record order.
    int FindRecord(const char* name, int hint);
    // The first record with the name of record index.
    int FirstOfName(int index) {
        if (m_FirstOfName.Count() < Members.Count()) ExtendFirstOfName();
        return m_FirstOfName[index];
    }

private:
    cList<int> m_Embedded;
    int m_Scanned;             // records examined for m_Embedded so far
    cList<int> m_FirstOfName;  // per record, the first record of the same name
    void ExtendFirstOfName();
};

}  // namespace orvex
