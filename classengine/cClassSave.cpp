// Saving and loading of reflected objects through XML nodes: each member is a
// child named by the member, written and read by its descriptor. Loading
// never resets members that the node leaves out, except list members.
#include "classengine/cClassSave.h"

#include <cstring>

#include "classengine/cClass.h"
#include "classengine/cClassList.h"
#include "classengine/cClassPrintError.h"
#include "classengine/cErrorPager.h"
#include "classengine/cXml.h"
#include "foundation/cPoolMemory.h"

namespace orvex {

static bool StartsWith(const char* text, const char* prefix) {
    return text && strncmp(text, prefix, strlen(prefix)) == 0;
}

// A list is reset before it loads (its items are replaced); so is a pointer member.
static bool IsResetOnLoad(const char* className) {
    return StartsWith(className, "cClassList.") || StartsWith(className, "cClassPtr.");
}

/*
================================================================================
Save
================================================================================
*/
void cClass::Save(cXml& node, void* object, void* extra) {
    // Only a reflected object has members; a descriptor saves its own text.
    if (!object || !CheckDirectCasting()) return;
    cClass* host = static_cast<cClass*>(object);
    host->RegisterMembers();
    CurrentContext = host;
    for (int i = 0; i < host->GetAmountOfElements(); i++) {
        cOneClassMemberStorage* record = host->GetElementCMS(i);
        if (record && record->NoSave) continue;
        // Refused memory leaves the members from here on out; whoever wanted
        // the tree learns it from a cClass_SaveWatch.
        cXml* child = cXml::New(host->GetElementID(i));
        if (!child) break;
        void* address = host->GetElementPtr(i, host);
        void* memberExtra = host->GetElementExtraPtr(i);
        if (!memberExtra) memberExtra = extra;
        if (!address) {
            child->Body = "nullptr";
        } else if (cClass* descriptor = host->GetElementClass(i)) {
            if (StartsWith(descriptor->GetClassName(), "cClassList.")) child->IsList = true;
            descriptor->Save(*child, address, memberExtra);
        }
        if (node.AddSubQuote(child) < 0) break;
    }
    // A root gets the class name; a member's node keeps the member's name.
    if (node.Name.IsEmpty()) node.Name = GetClassName();
}

cClass_SaveWatch::cClass_SaveWatch() : m_Refused(cPool_Memory::RefusedCount()) {}

bool cClass_SaveWatch::Whole(cXml* tree, const char* action, const char* className) const {
    if (cPool_Memory::RefusedCount() == m_Refused) return true;
    tree->ClearAll();  // its memory back first: the warning needs some
    cClassPrintError("Not enough memory to %s %s as XML; nothing done.", action, className ? className : "");
    return false;
}

/*
================================================================================
Load
================================================================================
*/
namespace {

// The member a child node names.
struct cNamedMember {
    cClass* Descriptor = nullptr;
    void* Address = nullptr;
    void* Extra = nullptr;
    cOneClassMemberStorage* Record = nullptr;  // null for an element a container made
};

// Where the searches of one load go on from.
struct cLoadHints {
    int NextRecord = 0;  // plain storage: the record after the last one found
    // A list: its first items, none of them named "nullptr" but the last
    // one looked at, when that one is. Within one load a list only grows at
    // its end, so items once looked through need no second look.
    int NullFrom = 0;
};

// As GetElementByName: an element that a container creates for the name
// first, else the first visible member of that name (compared exactly). A
// host with plain storage has its records searched directly, from the hint.
bool FindNamedMember(cClass* host, cOneClassStorage* plain, const char* name, cLoadHints* hints,
                     cNamedMember* found) {
    cClass::CurrentContext = host;
    if (plain) {
        int index = plain->FindRecord(name, hints->NextRecord);
        if (index < 0) return false;
        hints->NextRecord = index + 1;
        cOneClassMemberStorage* record = plain->Members[index];
        found->Descriptor = record->Class;
        found->Address = cClass_MemberAddress(record, host);
        found->Extra = record->Extra;
        found->Record = record;
        return true;
    }
    int made = host->ExpandWith(name, host);
    if (made >= 0) {
        found->Descriptor = host->GetElementClass(made);
        found->Address = host->GetElementPtr(made, host);
        return true;
    }
    // A list's elements are named by their items' classes, all of the element
    // class or derived from it, or "nullptr": any other name is none of them,
    // without a search through every item for each such name.
    const char* base = host->GetExpansionBaseClass();
    const bool emptySlot = base && strcmp(name, "nullptr") == 0;
    if (base && !emptySlot && !cClassList_IsElementClass(name, base)) return false;
    int count = host->GetAmountOfElements();
    // All the empty slots of a load cost one pass over the items, not one each.
    int from = emptySlot && hints->NullFrom <= count ? hints->NullFrom : 0;
    if (emptySlot) hints->NullFrom = count;
    for (int i = from; i < count; i++) {
        const char* id = host->GetElementID(i);
        if (!id || strcmp(id, name) != 0) continue;
        if (emptySlot) hints->NullFrom = i;
        found->Descriptor = host->GetElementClass(i);
        found->Address = host->GetElementPtr(i, host);
        found->Extra = host->GetElementExtraPtr(i);
        found->Record = host->GetElementCMS(i);
        return true;
    }
    return false;
}

}  // namespace

bool cClass::Load(cXml& node, void* object, cErrorPager* pager, void* extra) {
    if (!object || !CheckDirectCasting()) return false;
    cClass* host = static_cast<cClass*>(object);
    const char* className = host->GetClassName();
    if (IsResetOnLoad(className)) {
        CallDtor(object);
        CallCtor(object);
    }
    host->RegisterMembers();
    CurrentContext = host;
    cOneClassStorage* plain = cClass_PlainStorage(host);
    cLoadHints hints;
    int count = node.GetNSubQuotes();
    for (int c = 0; c < count; c++) {
        cXml* child = node.GetSubQuote(c);
        cNamedMember member;
        if (!FindNamedMember(host, plain, child->Name.Ptr(), &hints, &member)) {
            if (pager) pager->xml_print(node, "Unknown identifier %s of class %s.\n", child->Name.Ptr(), className);
            continue;
        }
        if (!member.Descriptor || !member.Address) continue;
        bool embedded = member.Descriptor->CheckDirectCasting();
        // A member without an address of its own would be read over the head
        // of the object.
        if (!embedded && member.Record && member.Record->PointsAtHost()) continue;
        if (embedded) static_cast<cClass*>(member.Address)->SetParent(host);
        member.Descriptor->Load(*child, member.Address, pager, member.Extra ? member.Extra : extra);
        if (member.Record) member.Record->WriteBack(host, member.Address);
    }
    return true;
}

bool cClass::LoadMember(cXml& node, void* object, int index, cErrorPager* pager, void* extra) {
    RegisterMembers();
    int recordIndex = GetRealMaskedPosition(index);
    cOneClassStorage* storage = GetClassStorage();
    if (!storage || recordIndex < 0 || recordIndex >= storage->Members.Count()) return false;
    cOneClassMemberStorage* record = storage->Members[recordIndex];
    void* address = GetElementPtr(recordIndex + RecordIndexBase, object);
    if (!record->Class || !address) return false;
    if (!record->Class->CheckDirectCasting() && record->PointsAtHost()) return false;
    record->Class->Load(node, address, pager, record->Extra ? record->Extra : extra);
    record->WriteBack(object, address);
    return true;
}

bool cClass::LoadMemberDirect(void* value, void*, int index) {
    RegisterMembers();
    int recordIndex = GetRealMaskedPosition(index);
    cOneClassStorage* storage = GetClassStorage();
    if (!storage || recordIndex < 0 || recordIndex >= storage->Members.Count()) return false;
    if (value) storage->Members[recordIndex]->WriteBack(this, value);
    return true;
}

/*
================================================================================
Defaults and text forms
================================================================================
*/
void cClass::DeleteDefaultSubFields(cXml& node, void* object, void* extra) {
    if (extra || !object || !CheckDirectCasting()) return;
    if (static_cast<cClass*>(object)->GetAmountOfElements() == 0) return;
    cClass* fresh = new_element();
    if (!fresh) return;
    cXml defaults;
    fresh->Save(defaults, fresh, nullptr);
    for (int i = 0; i < node.GetNSubQuotes();) {
        cXml* child = node.GetSubQuote(i);
        cXml* fallback = child->GetNSubQuotes() == 0 ? defaults.GetSubQuote(child->Name.Ptr()) : nullptr;
        if (fallback && fallback->Body == child->Body) {
            node.DelSubQuote(i);
        } else {
            i++;
        }
    }
    delete fresh;
}

int cClass::GetClassPresentationMask(cStr& text, void* data, void* extra, const char* field, unsigned) {
    if (field && strcmp(field, "value") == 0) {
        cXml node;
        Save(node, data, extra);
        text = node.Body;
    }
    return 0;
}

bool cClass_CopyThroughText(cClass* sourceClass, void* source, void* sourceExtra, cClass* destinationClass,
                            void* destination, void* destinationExtra) {
    if (!sourceClass || !destinationClass) return false;
    cClass_SaveWatch watch;
    cXml root;
    sourceClass->Save(root, source, sourceExtra);
    if (!watch.Whole(&root, "copy", sourceClass->GetClassName())) return false;
    cErrorPager silent(false);
    return destinationClass->Load(root, destination, &silent, destinationExtra);
}

}  // namespace orvex
