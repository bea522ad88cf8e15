// The common part of every member descriptor: a reflected class that describes
// one C type living at an address handed to it, and holds no data of its own.
#pragma once

#include <cstring>

#include "classengine/cClassRegister.h"
#include "classengine/cErrorPager.h"
#include "classengine/cXml.h"

namespace orvex {

// Copies a plain value of size bytes for FullCopy; a null end copies nothing.
inline bool cClass_CopyValue(const void* source, void* destination, size_t size) {
    if (source && destination) memmove(destination, source, size);
    return true;
}

// The text form of count floats: each with cEdit::Prec decimals and '.' as the
// decimal mark under any locale, joined by one blank.
cStr cClass_FloatsText(const float* values, int count);

// Exact (case-sensitive) comparison of a spelled C type name for CompatibleWith.
inline bool cClass_IsTypeName(const char* typeName, const char* expected) {
    return cStr::Compare(typeName, expected) == 0;
}

}  // namespace orvex

// Generated methods of a descriptor class T: its registered name, a bare new
// instance, and a storage cache of its own. Descriptors are always built bare.
#define ORVEX_DESCRIPTOR(T)                                                 \
public:                                                                     \
    T() = default;                                                          \
    explicit T(::orvex::cClass_Bare) {}                                     \
    static const char* StaticClassName() { return #T; }                     \
    const char* GetClassName() override { return #T; }                      \
    ::orvex::cClass* new_element() override { return new T; }               \
    ::orvex::cOneClassStorage* GetClassStorage() override {                 \
        static ::orvex::cOneClassStorage* s_Storage;                        \
        return ::orvex::cClass_CachedStorage(&s_Storage, StaticClassName()); \
    }
