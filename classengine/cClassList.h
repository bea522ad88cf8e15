// cClassList<T>: a reflected member that owns a variable number of reflected
// objects of class T or of classes derived from it. It is its own descriptor:
// construction, saving, loading, copying and the property editor treat it as
// an object whose elements are its items.
#pragma once

#include "classengine/cClassBase.h"
#include "classengine/cClassRegister.h"

namespace orvex {

// While set, resetting a list (its CallCtor) keeps the items and only resets
// their members; the short form of a saved object sets it while it builds the
// object's defaults. cClassPtr_CtorNoClear is the same for pointer members.
extern bool cClassList_CtorNoClear;
extern bool cClassPtr_CtorNoClear;

// Whether the class className is elementClass or registered as derived from
// it (through the registry's parent names, at any depth).
bool cClassList_IsElementClass(const char* className, const char* elementClass);

// "cClassList." followed by the element class name, made once per element class.
const char* cClassList_MakeClassName(const char* elementClass);

/*
================================================================================
cClassList<T>

Items are owning pointers and may be null, each held once. Indexes given to
RemoveAt and MoveElement are checked: a request outside the items does
nothing.
================================================================================
*/
template <class T>
class cClassList : public cClass, public cList<T*> {
public:
    typedef cList<T*> Items;

    cClassList() {}
    ~cClassList() override {
        // The items go whatever cClassList_CtorNoClear says: nothing else owns them.
        DeleteItems();
    }
    cClassList(const cClassList&) = delete;
    cClassList& operator=(const cClassList&) = delete;

    // Resets the list at list: its items are deleted, or, while
    // cClassList_CtorNoClear is set, kept with their members reset.
    void CallCtor(void* list) override {
        cClassList* target = static_cast<cClassList*>(list);
        if (!cClassList_CtorNoClear) {
            target->DeleteItems();
            return;
        }
        for (int i = 0; i < target->Count(); i++)
            if ((*target)[i]) (*target)[i]->CallCtor((*target)[i]);
    }

    const char* GetClassName() override { return StaticClassName(); }
    static const char* StaticClassName() {
        static const char* s_Name = cClassList_MakeClassName(T::StaticClassName());
        return s_Name;
    }

    // The element class registers with the list class, so that its items can
    // be created by name.
    void RegisterMembers() override {
        static bool s_Done;
        if (s_Done) return;
        s_Done = true;
        cClass_GetClassMember<T>(nullptr, T::StaticClassName());
    }

    int GetAmountOfElements() override { return this->Count(); }
    const char* GetElementID(int index) override {
        if (!Has(index)) return nullptr;
        T* item = (*this)[index];
        return item ? item->GetClassName() : "nullptr";
    }
    cClass* GetElementClass(int index) override { return Has(index) ? (*this)[index] : nullptr; }
    void* GetElementPtr(int index, void* object) override {
        cClassList* list = object ? static_cast<cClassList*>(object) : this;
        CurrentContext = list;
        // Objects are handed around as their cClass part.
        return list->Has(index) ? static_cast<cClass*>((*list)[index]) : nullptr;
    }
    void* GetElementExtraPtr(int) override { return nullptr; }

    // Deletes the items start .. start+count-1 and closes the gap.
    void RemoveAt(int start, int count) override {
        if (start < 0 || count <= 0 || (long long)start + count > this->Count()) return;
        for (int i = start; i < start + count; i++) delete (*this)[i];
        Items::RemoveAt(start, count);
    }

    bool CheckDirectCasting() const override { return true; }

    // Appends item (null allowed), which the list then owns; -1 (nothing
    // added) for an object that is not a T.
    int Add(cClass* item) override {
        T* typed = nullptr;
        if (item) {
            typed = dynamic_cast<T*>(item);
            if (!typed) return -1;
            item->Parent = this;
        }
        Items::Add(typed);
        return this->Count() - 1;
    }

    // Creates and appends an item of the named class: only T and classes
    // registered as derived from it; -1 for any other name.
    int ExpandWith(const char* className, void* object) override {
        if (!className || !cClassList_IsElementClass(className, T::StaticClassName())) return -1;
        cClass* prototype = cClass_GetClassFromPalette(className);
        if (!prototype) return -1;
        cClass* item = prototype->new_element();
        if (!item) return -1;
        item->Parent = this;
        cClassList* list = object ? static_cast<cClassList*>(object) : this;
        if (list->Add(item) < 0) {
            delete item;
            return -1;
        }
        return list->Count() - 1;
    }

    int GetExpansionRules() override { return 2; }
    int IndexOf(const void* item) override {
        for (int i = 0; i < this->Count(); i++)
            if (static_cast<const void*>(static_cast<cClass*>((*this)[i])) == item) return i;
        return -1;
    }
    const char* GetExpansionBaseClass() override { return T::StaticClassName(); }

    // IndexOf for an item that remembers its index in place (a member of
    // T): constant time while the list keeps its order. A remembered index
    // that no longer holds the item renews every item's in one pass, each
    // to its first index, so that any change costs one pass for them all.
    int PlaceOf(const T* item, int T::*place) {
        if (Holds(item->*place, item)) return item->*place;
        for (int i = this->Count() - 1; i >= 0; i--)
            if ((*this)[i]) (*this)[i]->*place = i;
        return Holds(item->*place, item) ? item->*place : -1;
    }

    // Swaps item index with item index + step; false when either is not an item.
    bool MoveElement(int index, char step) override {
        if (step == 0) return true;
        int other = index + step;
        if (!Has(index) || !Has(other)) return false;
        T* moved = (*this)[index];
        (*this)[index] = (*this)[other];
        (*this)[other] = moved;
        return true;
    }

    // The destination list is reset and gets a deep copy of every non-null item.
    bool FullCopy(void* source, void* sourceExtra, cClass*, void* destination, void*,
                  cClassCopyContext* context) override {
        if (source == destination) return true;
        if (!source || !destination) return false;
        cClassList* from = static_cast<cClassList*>(source);
        cClassList* to = static_cast<cClassList*>(destination);
        to->CallCtor(to);
        for (int i = 0; i < from->Count(); i++) {
            T* item = (*from)[i];
            if (!item) continue;
            cClass* copy = item->new_element();
            if (!copy || to->Add(copy) < 0) {
                delete copy;
                continue;
            }
            item->FullCopy(item, sourceExtra, copy, copy, sourceExtra, context);
        }
        return true;
    }

    // An empty list.
    cClass* new_element() override { return new cClassList; }
    cOneClassStorage* GetClassStorage() override {
        static cOneClassStorage* s_Storage;
        return cClass_CachedStorage(&s_Storage, StaticClassName());
    }

private:
    bool Has(int index) const { return index >= 0 && index < this->Count(); }
    bool Holds(int index, const T* item) const { return Has(index) && (*this)[index] == item; }
    void DeleteItems() {
        for (int i = 0; i < this->Count(); i++) delete (*this)[i];
        Items::Free();
    }
};

// The index of item in its parent, as IndexOfThis: through the parent's
// PlaceOf with the item's remembered index when the parent is a
// cClassList<T>.
template <class T>
int cClassList_PlaceInParent(T* item, int T::*place) {
    if (cClassList<T>* list = dynamic_cast<cClassList<T>*>(item->Parent)) return list->PlaceOf(item, place);
    return item->IndexOfThis();
}

}  // namespace orvex
