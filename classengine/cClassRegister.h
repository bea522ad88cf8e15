// Registration of classes in the class registry: storages found or created by
// class name, palette prototypes made once per class, members registered once.
#pragma once

#include "classengine/cClassBase.h"
#include "classengine/cClassGarbage.h"

#include <typeinfo>

namespace orvex {

// The common core of the class registrations: makes the storage of className,
// gives it a prototype from object->new_element() and registers the members
// once. Automatic registration skips class names with '.' (list classes).
// object is never kept.
void cClass_RegClassBC(cClass* object, const char* name, const char* className, bool automatic);

// The palette prototype of className; null when there is none. Never creates a storage.
cClass* cClass_GetClassFromPalette(const char* className);

// Hook called by every generated GetClassStorage with its cache; does nothing.
void cClassTestClassStorage(cOneClassStorage** cache);

// The storage of className, found or created in the registry on the first call
// and kept in *cache from then on (never cleared). plainLayout, when given,
// becomes the storage's PlainLayout on that first call.
cOneClassStorage* cClass_CachedStorage(cOneClassStorage** cache, const char* className,
                                       const std::type_info* plainLayout = nullptr);

// The storage of host's class when host shows its records as its elements one
// for one (the storage's PlainLayout is host's own class) and masks none of
// them; null otherwise, and the caller goes through host's element operations.
cOneClassStorage* cClass_PlainStorage(cClass* host);

// The address of the record's member in object, as GetElementPtr gives it: an
// int property's value lands in the one cell GetElementPtr uses.
void* cClass_PropertyAddress(const cOneClassMemberStorage* record, void* object);
inline void* cClass_MemberAddress(const cOneClassMemberStorage* record, void* object) {
    if (record->IntGetter || record->Getter) return cClass_PropertyAddress(record, object);
    return record->AddressIn(object);
}

// Makes object the parent of every embedded reflected object among the
// storage's member records (records whose descriptor is direct-casting).
void cClass_SetParentOfEmbedded(cOneClassStorage* storage, cClass* object);

// Registers the class of object under its own class name; name is an optional
// second name kept in the storage.
template <class T>
void cClass_RegClass(T* object, const char* name) {
    cStr className(object->GetClassName());
    cClass_RegClassBC(object, name, className.Ptr(), false);
}

// The same with automatic registration, for the class of an embedded object.
template <class T>
void cClass_RegClassAuto(T* object, const char* name) {
    cStr className(object->GetClassName());
    cClass_RegClassBC(object, name, className.Ptr(), true);
}

// The palette prototype of className, registering T from a temporary instance
// when there is none; a newly constructed T (owned by the caller) when the
// registration gives no prototype either.
template <class T>
T* cClass_GetClassMember(T*, const char* className) {
    cClass* prototype = cClass_GetClassFromPalette(className);
    if (!prototype) {
        T* temporary = new T;
        cClass_RegClass<T>(temporary, nullptr);
        delete temporary;
        prototype = cClass_GetClassFromPalette(className);
    }
    return prototype ? static_cast<T*>(prototype) : new T;
}

// Frees what cClass_GetClassMember handed out when it is not className's
// palette prototype (the fallback object its caller owns).
inline void cClass_ReleaseClassMember(cClass* member, const char* className) {
    if (member && member != cClass_GetClassFromPalette(className)) delete member;
}

}  // namespace orvex
