/*
 * Implements the class registry's member records and per-class storage. A record owns its
 * descriptor and counts itself in num_cOneClassMemberStorage, and WriteBack routes a loaded value
 * to whichever setter the record has. The storage appends records, matches names in its
 * related-class lists, and keeps two caches over Members: embedded-record indexes and
 * first-of-name indexes. Both caches are only ever extended, so they stay correct only while
 * records are appended and never removed or reordered.
 */
#include "classengine/cOneClassStorage.h"

#include <cstring>

#include "classengine/cClassBase.h"

namespace orvex {

int num_cOneClassMemberStorage = 0;

/*
================================================================================
cOneClassMemberStorage
================================================================================
*/
cOneClassMemberStorage::cOneClassMemberStorage()
    : Class(nullptr),
      Offset(0),
      ReadOnly(false),
      Invisible(false),
      Static(false),
      NoSave(false),
      Simple(false),
      Extra(nullptr),
      IntGetter(nullptr),
      Getter(nullptr),
      IntSetter(nullptr),
      Setter(nullptr),
      HostClass(nullptr),
      IsClassMember(false),
      Mask(cClass_EveryMember) {
    num_cOneClassMemberStorage++;
}

cOneClassMemberStorage::~cOneClassMemberStorage() {
    delete Class;
    num_cOneClassMemberStorage--;
}

void cOneClassMemberStorage::CheckValidRegistration(void*, const char*) {}

void cOneClassMemberStorage::WriteBack(void* object, void* value) const {
    // The int setter wins when both setters are set; value must then point at an int.
    if (IntSetter) {
        IntSetter(object, *static_cast<int*>(value));
    } else if (Setter) {
        Setter(object, value);
    }
}

/*
================================================================================
cOneClassStorage
================================================================================
*/
cOneClassStorage::~cOneClassStorage() { delete Prototype; }

cOneClassMemberStorage* cOneClassStorage::CreateMember(const char* name) {
    cOneClassMemberStorage* record = new cOneClassMemberStorage;
    record->Name = name ? name : "";
    Members.Add(record);
    return record;
}

static bool HasEqualEntry(const cList<cStr>& list, const char* name) {
    if (!name || !*name) return false;
    for (int i = 0; i < list.Count(); i++) {
        // Empty entries are skipped, and the comparison is exact and case-sensitive.
        if (!list[i].IsEmpty() && list[i] == name) return true;
    }
    return false;
}

bool cOneClassStorage::CheckChildren(const char* name) { return HasEqualEntry(ChildClasses, name); }

bool cOneClassStorage::CheckParent(const char* name) { return HasEqualEntry(ParentClasses, name); }

bool cOneClassStorage::CheckString(cList<cStr>* list, const char* text, bool exact) {
    if (!list || list->Count() == 0 || !text || !*text) return false;
    for (int i = 0; i < list->Count(); i++) {
        const cStr& entry = (*list)[i];
        if (entry.IsEmpty()) continue;
        // Non-exact matching is a case-sensitive substring test: text "Mesh" matches an entry
        // "cMeshNode".
        if (exact ? entry == text : strstr(entry.Ptr(), text) != nullptr) return true;
    }
    return false;
}

const cList<int>& cOneClassStorage::EmbeddedRecords() {
    // m_Scanned resumes where the last call stopped, so each record is examined only once; a
    // record's descriptor must be set before the first call that reaches it.
    for (; m_Scanned < Members.Count(); m_Scanned++) {
        cClass* descriptor = Members[m_Scanned]->Class;
        if (descriptor && descriptor->CheckDirectCasting()) m_Embedded.Add(m_Scanned);
    }
    return m_Embedded;
}

void cOneClassStorage::ExtendFirstOfName() {
    for (int i = m_FirstOfName.Count(); i < Members.Count(); i++) {
        int first = i;
        // The inner loop stops at the first earlier match: for names A, B, A the table becomes 0,
        // 1, 0.
        for (int j = 0; j < i && first == i; j++)
            if (strcmp(Members[j]->Name.Ptr(), Members[i]->Name.Ptr()) == 0) first = j;
        m_FirstOfName.Add(first);
    }
}

int cOneClassStorage::FindRecord(const char* name, int hint) {
    // The hint is accepted only when it is the first record of its name, so a duplicated name
    // resolves to the same record as the full scan below.
    if (hint >= 0 && hint < Members.Count() && strcmp(Members[hint]->Name.Ptr(), name) == 0 &&
        FirstOfName(hint) == hint)
        return hint;
    for (int i = 0; i < Members.Count(); i++)
        if (strcmp(Members[i]->Name.Ptr(), name) == 0) return i;
    return -1;
}

bool cOneClassStorage::CheckAll(const char* name, bool parents, bool children, bool exact) {
    if (parents && CheckString(&ParentClasses, name, exact)) return true;
    return children && CheckString(&ChildClasses, name, exact);
}

}  // namespace orvex
