// Declaring a reflected class: the generated methods (ORVEX_CLASS,
// ORVEX_CLASS_DERIVED) and the helpers with which a class lists its members in
// RegisterMemberList.
//
//   class cLamp : public cClass {
//       ORVEX_CLASS(cLamp)
//       float Power;
//       cStr Name;
//   };
//   void cLamp::RegisterMemberList() {
//       Member(&Power, "Power");
//       cClass::NoSaveMode = true;  // applies to the next member only
//       Member<_cLabel>(&Name, "Name");
//   }
#pragma once

#include <type_traits>
#include <typeinfo>

#include "classengine/_cButton.h"
#include "classengine/_cIndex.h"
#include "classengine/cClassBase.h"
#include "classengine/cClassInherit.h"
#include "classengine/cClassRegister.h"
#include "foundation/cAngles.h"
#include "foundation/cColor.h"
#include "foundation/cVec2.h"
#include "foundation/cVec3.h"
#include "foundation/cVec4.h"

namespace orvex {

/*
================================================================================
cClass_DescriptorOf<M>

The descriptor class name of a value member of C type M.
================================================================================
*/
template <class M>
struct cClass_DescriptorOf {
    static_assert(sizeof(M) == 0, "no default descriptor for this type: name one with Member<Descriptor>");
};
template <>
struct cClass_DescriptorOf<int> {
    static constexpr const char* Name = "_cInt";
};
template <>
struct cClass_DescriptorOf<float> {
    static constexpr const char* Name = "_cFloat";
};
template <>
struct cClass_DescriptorOf<bool> {
    static constexpr const char* Name = "_cBool";
};
template <>
struct cClass_DescriptorOf<cStr> {
    static constexpr const char* Name = "_cStr";
};
template <>
struct cClass_DescriptorOf<cVec2> {
    static constexpr const char* Name = "_cFloat2";
};
template <>
struct cClass_DescriptorOf<cVec3> {
    static constexpr const char* Name = "_cFloat3";
};
template <>
struct cClass_DescriptorOf<cVec4> {
    static constexpr const char* Name = "_cFloat4";
};
template <>
struct cClass_DescriptorOf<cAngles> {
    static constexpr const char* Name = "_cFloat3";
};
template <>
struct cClass_DescriptorOf<cColor> {
    static constexpr const char* Name = "_cColor";
};

/*
================================================================================
cClass_PlainLayoutOf<T>

T itself when its instances show their class storage's records as their
elements one for one: T declares none of the element operations itself (nor
does a class between it and cClass). Null otherwise.
================================================================================
*/
template <class T>
const std::type_info* cClass_PlainLayoutOf() {
    constexpr bool plain =
        std::is_same<decltype(&T::GetAmountOfElements), int (cClass::*)()>::value &&
        std::is_same<decltype(&T::GetElementID), const char* (cClass::*)(int)>::value &&
        std::is_same<decltype(&T::GetElementClass), cClass* (cClass::*)(int)>::value &&
        std::is_same<decltype(&T::GetElementPtr), void* (cClass::*)(int, void*)>::value &&
        std::is_same<decltype(&T::GetElementExtraPtr), void* (cClass::*)(int)>::value &&
        std::is_same<decltype(&T::ExpandWith), int (cClass::*)(const char*, void*)>::value &&
        std::is_same<decltype(&T::GetRealMaskedPosition), int (cClass::*)(int)>::value;
    return plain ? &typeid(T) : nullptr;
}

/*
================================================================================
Member-list helpers of cClass
================================================================================
*/
template <class M>
void cClass::Member(M* member, const char* name) {
    if constexpr (std::is_base_of<cClass, M>::value) {
        // An embedded reflected object is described by its class's shared prototype.
        cClass* descriptor = cClass_GetClassMember<M>(member, member->GetClassName());
        RegisterOneMember(descriptor, member, name, nullptr, GetClassName(), true, cClass_EveryMember);
        cClass_RegClassAuto<M>(member, nullptr);
        member->SetParent(this);
    } else {
        RegisterValueMember(cClass_DescriptorOf<M>::Name, member, name, nullptr);
    }
}

template <class Descriptor, class M>
void cClass::Member(M* member, const char* name, void* extra) {
    RegisterValueMember(Descriptor::StaticClassName(), member, name, extra);
}

template <class Descriptor>
void cClass::Unstored(const char* name) {
    RegisterValueMember(Descriptor::StaticClassName(), nullptr, name, nullptr);
}

template <class Descriptor>
void cClass::IntProperty(int (*getter)(void*), void (*setter)(void*, int), const char* name, void* extra) {
    cClass* prototype = cClass_GetClassFromPalette(Descriptor::StaticClassName());
    if (prototype)
        RegisterOneMemberIntProperty(prototype->new_element(), getter, setter, name, extra, GetClassName(),
                                     cClass_EveryMember);
}

template <class Descriptor>
void cClass::Property(void* (*getter)(void*), void (*setter)(void*, void*), const char* name, void* extra) {
    cClass* prototype = cClass_GetClassFromPalette(Descriptor::StaticClassName());
    if (prototype)
        RegisterOneMemberProperty(prototype->new_element(), getter, setter, name, extra, GetClassName(),
                                  cClass_EveryMember);
}

template <class T>
void cClass::Button(void (T::*function)(), const char* name) {
    RegisterOneMember(new _cButton<T>(function), this, name, nullptr, GetClassName(), false, cClass_EveryMember);
}

}  // namespace orvex

// A button member of class T calling T::Function: Button(&T::Function, "&T::Function").
#define ORVEX_BUTTON(T, Function) Button(&T::Function, "&" #T "::" #Function)

// Generated methods of a reflected class T deriving from Base. The constructor
// constructs the members in place (after Base did the same at its level); the
// bare constructor leaves them alone. The class defines RegisterMemberList.
#define ORVEX_CLASS_IMPL(T, Base, RegisterBase)                                            \
public:                                                                                    \
    T() {                                                                                  \
        Parent = nullptr;                                                                  \
        Flags = 0;                                                                         \
        CallCtor(this);                                                                    \
    }                                                                                      \
    explicit T(::orvex::cClass_Bare bare) : Base(bare) {}                                  \
    ~T() override { CallDtor(this); }                                                      \
    static const char* StaticClassName() { return #T; }                                    \
    const char* GetClassName() override { return #T; }                                     \
    bool CheckDirectCasting() const override { return true; }                              \
    ::orvex::cOneClassStorage* GetClassStorage() override {                                \
        static ::orvex::cOneClassStorage* s_Storage;                                       \
        return ::orvex::cClass_CachedStorage(&s_Storage, StaticClassName(),                \
                                             ::orvex::cClass_PlainLayoutOf<T>());          \
    }                                                                                      \
    ::orvex::cClass* new_element() override {                                              \
        T* created = new T;                                                                \
        ::orvex::cClass_SetParentOfEmbedded(GetClassStorage(), created);                   \
        return created;                                                                    \
    }                                                                                      \
    void RegisterMembers() override {                                                      \
        ::orvex::cOneClassStorage* storage = GetClassStorage();                            \
        ::orvex::cClass_SetParentOfEmbedded(storage, this);                                \
        if (storage->Members.Count() > 0) return; /* registered once per class */          \
        RegisterBase;                                                                      \
        RegisterMemberList();                                                              \
    }                                                                                      \
    void RegisterMemberList();                                                             \
                                                                                           \
public:

// A reflected class deriving directly from cClass.
#define ORVEX_CLASS(T) ORVEX_CLASS_IMPL(T, ::orvex::cClass, (void)0)

namespace orvex {
// Takes over Base's members into derived's class; a fallback Base object
// handed out for the purpose is freed again.
template <class Base>
void cClass_RegParentClass(cClass* derived) {
    Base* base = cClass_GetClassMember<Base>(nullptr, Base::StaticClassName());
    cClass_RegParent(derived, base);
    cClass_ReleaseClassMember(base, Base::StaticClassName());
}
}  // namespace orvex

// A reflected class deriving from the reflected class Base: it takes over the
// base's members first.
#define ORVEX_CLASS_DERIVED(T, Base) ORVEX_CLASS_IMPL(T, Base, ::orvex::cClass_RegParentClass<Base>(this))
