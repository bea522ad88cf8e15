// cClass: the root of every reflected type. A reflected class registers its
// persistent members once; construction in place, member access, copying and
// persistence then work from that registration with no code of their own.
// Users include the chief header classengine/cClass.h.
#pragma once

#include <cstdint>

#include "foundation/cStr.h"

namespace orvex {

class cXml;
class cErrorPager;
class cClassCopyContext;
struct cClassExpParams;
class cFile;
class cOneClassStorage;
class cOneClassMemberStorage;
struct cOneClassMemberInfo;
class cEnum;

// Tag of the bare constructor: table, null Parent and zero Flags, members untouched.
struct cClass_Bare {};

// The mask that shows every member: GetClassMask's answer for a class that
// hides none, and the mask of a member no class mask hides.
constexpr uint32_t cClass_EveryMember = 0xFFFFFFFFu;

/*
================================================================================
cClass

Two roles meet in one interface: the class object (this) supplies the member
layout and the behaviour, the object argument (void*) is the instance worked
on. For a reflected class both are normally the same object; for a member
descriptor the object is the address of the described C value.

The order of the virtual operations is part of the interface: every reflected
class keeps it. Sections of the implementation:
  cClass.cpp           construction in place, parents, flags, plain defaults
  cClassMembers.cpp    member access by index and name
  cClassRegister.cpp   registration of classes and members, cClass::Init
  cClassCopy.cpp       deep copy
  cClassFields.cpp     member values as text
  cClassSave.cpp       saving and loading through XML nodes
  cClassFile.cpp       files and strings in short form, the short form itself
  cClassEditable.cpp   the editable view of the property editor
================================================================================
*/
class cClass {
public:
    cClass* Parent;  // the enclosing object, list or owner; null at top level
    uint8_t Flags;   // free bits for the users; the engine only ANDs them

    // The object most recently worked on; only the enumerator context reads it.
    static cClass* CurrentContext;

    // Registration modes: each applies to the next registered member only.
    static bool StaticMode;     // the member's address is absolute (shared by all instances)
    static bool ReadOnlyMode;   // the editor shows the member read-only
    static bool InvisibleMode;  // the editor hides the member
    static bool NoSaveMode;     // the member is not written to XML
    static bool SimpleMode;     // the editor shows the member in simple form

    // A visible index at or above this stands for the record index
    // (index - RecordIndexBase), past the class mask.
    static constexpr int RecordIndexBase = 0x1000000;

    cClass() : Parent(nullptr), Flags(0) {}
    explicit cClass(cClass_Bare) : Parent(nullptr), Flags(0) {}

    // --- virtual operations, in slot order ---

    virtual ~cClass();                   // slots 0 and 1 (plain and deleting)
    virtual void CallCtor(void* object);  // construction in place
    virtual void CallDtor(void* object);  // destruction in place
    virtual void CustomCtor() {}
    virtual void CustomDtor() {}
    virtual void Save(cXml& node, void* object, void* extra);
    virtual bool Load(cXml& node, void* object, cErrorPager* pager, void* extra);
    virtual const char* GetClassName() { return nullptr; }
    virtual void RegisterMembers() {}
    virtual int GetAmountOfElements();
    virtual const char* GetElementID(int index);
    virtual const char* GetElementView(int index, const char* context);
    virtual const char* GetThisElementView(const char* context);
    virtual cClass* GetElementClass(int index);
    virtual void* GetElementPtr(int index, void* object);
    virtual void* GetElementExtraPtr(int index);
    virtual void RemoveAt(int index, int count);
    virtual bool CheckDirectCasting() const { return false; }
    virtual int Add(cClass* element);
    virtual int ExpandWith(const char* className, void* object);
    virtual int GetExpansionRules() { return 0; }
    virtual int IndexOf(const void* element);
    virtual const char* GetExpansionBaseClass() { return nullptr; }
    virtual bool ForceProperty();
    virtual bool ForceSimplification() const { return false; }
    virtual bool MoveElement(int index, char direction);
    virtual bool AskParentForUsingExpansionClass(char* data, char* className);
    virtual bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                          void* destinationExtra, cClassCopyContext* context);
    virtual bool ReadFromFile(const char* path);
    virtual bool SafeReadFromFile(const char* path);
    virtual bool WriteToFile(const char* path);
    virtual bool WriteToFile(cFile* file);
    virtual bool ReadFromFile(const cFile& file);
    virtual bool WriteToString(cStr* text);
    virtual bool ReadFromString(const cStr& text);
    virtual void* GetSource() { return nullptr; }
    virtual int GetAmountOfEditableElements(void* object, unsigned flags);
    virtual int GetIndexOfEditableElement(int index, void* object, unsigned flags);
    virtual cClass* GetEditableElementClass(int index, void* object, unsigned flags);
    virtual void* GetEditableElementData(int index, void* object, unsigned flags);
    virtual void* GetEditableElementExtra(int index, void* object, unsigned flags);
    virtual bool GetEditableElementExpansionList(cClassExpParams& params, int index, void* object, unsigned flags,
                                                 cClass* parent, const char* data);
    virtual bool CheckIfElementIsNode(int index, void* object);
    virtual bool CheckIfEditableElementIsNode(int index, void* object, unsigned flags);
    virtual const char* GetEditableElementName(int index, void* object, unsigned flags);
    virtual const char* GetEditableElementView(int index, void* object, const char* context, unsigned flags);
    virtual bool CheckIfFunction() { return false; }
    virtual void Call(void* object);
    virtual int GetSectionStatus() { return 0; }
    virtual void SetSectionStatus(int status);
    virtual bool CheckIfElementReadOnly(int index, void* object, unsigned flags);
    virtual bool CheckIfElementSimple(int index, void* object, unsigned flags);
    virtual bool CheckIfElementInvisible(int index, void* object, unsigned flags);
    virtual uint32_t GetClassMask() { return cClass_EveryMember; }
    virtual int GetRealMaskedPosition(int index);
    virtual cStr* GetObjectNamePointer() { return nullptr; }
    virtual bool CheckIfObjectIsGlobal() { return false; }
    virtual uint32_t GetObjectGlobalID() { return 0xFFFFFFFFu; }
    virtual void SetObjectGlobalID(uint32_t id);
    virtual cClass* GetParent() { return Parent; }
    virtual void SetParent(cClass* parent);
    virtual bool CompatibleWith(const char* typeName, int size);
    virtual bool ShouldSaveInShortForm() { return true; }
    virtual int GetClassPresentationMask(cStr& text, void* data, void* extra, const char* field, unsigned flags);
    virtual cStr ToString(bool* changed);
    virtual cStr ToString();
    virtual void OnProcess() {}
    virtual bool IsEnabled(const char* member);
    virtual bool IsReadOnly(const char* member);
    virtual bool OnChangeMember(cClass* member, void* newValue, void* oldValue, const char* name);
    virtual void SetEnumName(const char* name);
    virtual cClass* new_element();
    virtual cOneClassStorage* GetClassStorage();

    // --- construction, parents and flags (cClass.cpp) ---

    // Per-frame processing of the object and of everything it embeds.
    void CallOnProcess(void* object);
    // ANDs Flags of the object and of every embedded object and list item.
    void AndFlags(void* object, uint8_t mask);
    // The topmost ancestor; null for an object without a parent.
    cClass* GetRoot();
    // Parent after generation steps (below 2: the direct parent), null past the top.
    cClass* GetParent(int generation);
    // Position of this object in its parent container, -1 without a parent.
    int IndexOfThis();

    // --- member access (cClassMembers.cpp) ---

    cOneClassMemberStorage* GetElementCMS(int index);
    cOneClassMemberInfo GetElementInfo(int index, void* object);
    cOneClassMemberInfo GetElementInfo(const char* name, void* object);
    bool GetElementByName(const char* name, cClass** descriptor, void** address, void** extra, void* object);
    bool FindElementByName(const char* name, cClass** descriptor, void** address, void** extra, void* object);
    cOneClassMemberStorage* GetElementStorage(const char* name);
    const char* GetElementHostClass(const char* name);
    const char* GetElementHostClass(int index);
    bool HasParentClass(const char* name);

    // --- member texts (cClassFields.cpp) ---

    // The text the named member's descriptor saves; "" for no such member, an
    // embedded object or a class that is not direct-casting. Valid until the
    // next call.
    const char* GetStringField(const char* name);
    // That text read as a number; fallback when it does not read as one.
    int GetIntField(const char* name, int fallback);
    float GetFloatField(const char* name, float fallback);

    // --- editable view (cClassEditable.cpp) ---

    // Whether target is an editable element of this object or of anything it holds.
    bool ContainsMember(cClass* target);

    // --- saving and loading (cClassSave.cpp, cClassFile.cpp) ---

    // Reads the member at a visible index from node, writing a property back
    // through its setter. False when there is no such member.
    bool LoadMember(cXml& node, void* object, int index, cErrorPager* pager, void* extra);
    // Hands value to the setter of the property at a visible index.
    bool LoadMemberDirect(void* value, void* notRead, int index);
    // Removes from node the childless children whose name and text equal
    // those of a new object's first child of that name (one level deep).
    void DeleteDefaultSubFields(cXml& node, void* object, void* extra);

    // --- copying (cClassCopy.cpp) ---

    // A new object of the same class holding a deep copy of this one; owned by the caller.
    cClass* Clone();

    // --- registration (cClassRegister.cpp) ---

    cOneClassMemberStorage* RegisterOneMember(cClass* descriptor, void* address, const char* name, void* extra,
                                              const char* hostClass, bool isClassMember, uint32_t mask);
    cOneClassMemberStorage* RegisterOneMemberIntProperty(cClass* descriptor, int (*getter)(void*),
                                                         void (*setter)(void*, int), const char* name, void* extra,
                                                         const char* hostClass, uint32_t mask);
    cOneClassMemberStorage* RegisterOneMemberProperty(cClass* descriptor, void* (*getter)(void*),
                                                      void (*setter)(void*, void*), const char* name, void* extra,
                                                      const char* hostClass, uint32_t mask);
    // Registers the built-in descriptors and ready-made classes, once per process.
    static void Init();

protected:
    // --- member-list helpers for RegisterMemberList (cClassReflect.h) ---

    // A value member whose descriptor follows from its C type.
    template <class M>
    void Member(M* member, const char* name);
    // A value member with a descriptor class of its own choice (sliders, bindings, ...).
    template <class Descriptor, class M>
    void Member(M* member, const char* name, void* extra = nullptr);
    // A member the editor shows but that has no storage (never saved).
    template <class Descriptor>
    void Unstored(const char* name);
    // An int property read and written through accessors.
    template <class Descriptor>
    void IntProperty(int (*getter)(void*), void (*setter)(void*, int), const char* name, void* extra = nullptr);
    // A property of any type read and written through accessors.
    template <class Descriptor>
    void Property(void* (*getter)(void*), void (*setter)(void*, void*), const char* name, void* extra = nullptr);
    // A button calling function on the host; name is "&Class::Function" (ORVEX_BUTTON).
    template <class T>
    void Button(void (T::*function)(), const char* name);
    // An int holding the value of an item of the enumeration items.
    void EnumMember(int* member, const char* name, cEnum* items);

    // Registers a value member with a fresh instance of the named descriptor.
    cOneClassMemberStorage* RegisterValueMember(const char* descriptorName, void* address, const char* name,
                                                void* extra);
};

}  // namespace orvex
