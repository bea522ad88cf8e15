// Registration of classes and members in the class registry, and the one-time
// registration of the built-in descriptors (cClass::Init).
#include "classengine/cClassRegister.h"

#include <cstring>

#include "assets/cMaterial_Bump.h"
#include "assets/cMaterial_Decal.h"
#include "assets/cMaterial_Interface.h"
#include "assets/cSpline.h"
#include "classengine/cClass.h"
#include "classengine/cClassPrintError.h"
#include "classengine/cColorEdit.h"
#include "classengine/cFileValue.h"
#include "classengine/cMaterialSelect.h"
#include "classengine/cPosition.h"
#include "classengine/cTransform.h"

namespace orvex {

static void ClearModes() {
    cClass::StaticMode = false;
    cClass::ReadOnlyMode = false;
    cClass::InvisibleMode = false;
    cClass::NoSaveMode = false;
    cClass::SimpleMode = false;
}

/*
================================================================================
Storages and prototypes
================================================================================
*/
void cClassTestClassStorage(cOneClassStorage**) {}

cOneClassStorage* cClass_CachedStorage(cOneClassStorage** cache, const char* className,
                                       const std::type_info* plainLayout) {
    cClassTestClassStorage(cache);
    if (!*cache) {
        *cache = ORVEX_CGARB.GetClass(className);
        if (plainLayout) (*cache)->PlainLayout = plainLayout;
    }
    return *cache;
}

cClass* cClass_GetClassFromPalette(const char* className) {
    cOneClassStorage* storage = ORVEX_CGARB.FindClass(className);
    return storage ? storage->Prototype : nullptr;
}

void cClass_SetParentOfEmbedded(cOneClassStorage* storage, cClass* object) {
    if (!storage || !object) return;
    const cList<int>& embedded = storage->EmbeddedRecords();
    for (int i = 0; i < embedded.Count(); i++) {
        const cOneClassMemberStorage* record = storage->Members[embedded[i]];
        cClass* member = static_cast<cClass*>(record->AddressIn(object));
        // A record without an address would point at the object itself.
        if (member != object) member->SetParent(object);
    }
}

void cClass_RegClassBC(cClass* object, const char* name, const char* className, bool automatic) {
    cStr copiedName(className);
    // List classes ("cClassList.<item>") are registered explicitly, never automatically.
    if (automatic && !copiedName.IsEmpty() && strchr(copiedName.Ptr(), '.')) return;
    cOneClassStorage* storage = ORVEX_CGARB.FindClass(copiedName.Ptr());
    if (!storage) storage = ORVEX_CGARB.CreateClassStorage(copiedName.Ptr());
    if (!storage->Prototype) {
        cClass* prototype = object->new_element();
        if (!prototype) return;
        storage->Prototype = prototype;
    }
    if (storage->Members.Count() == 0) storage->Prototype->RegisterMembers();
    if (name && storage->RegisteredName.IsEmpty()) storage->RegisteredName = name;
}

/*
================================================================================
Members
================================================================================
*/
// A new record of host's class storage (made when missing) with what every
// registration sets: the descriptor, extra, host class, mask and the editor
// modes. The caller clears the modes once it has read the rest of them.
static cOneClassMemberStorage* NewRecord(cClass* host, cClass* descriptor, const char* name, void* extra,
                                         const char* hostClass, uint32_t mask) {
    cOneClassStorage* storage = host->GetClassStorage();
    if (!storage) storage = ORVEX_CGARB.CreateClassStorage(host->GetClassName());
    cOneClassMemberStorage* record = storage->CreateMember(name);
    record->Class = descriptor;
    record->Extra = extra;
    record->HostClass = hostClass;
    record->Mask = mask;
    record->ReadOnly = cClass::ReadOnlyMode;
    record->Invisible = cClass::InvisibleMode;
    record->Simple = cClass::SimpleMode;
    record->NoSave = cClass::NoSaveMode;
    return record;
}

cOneClassMemberStorage* cClass::RegisterOneMember(cClass* descriptor, void* address, const char* name, void* extra,
                                                  const char* hostClass, bool isClassMember, uint32_t mask) {
    cOneClassMemberStorage* record = NewRecord(this, descriptor, name, extra, hostClass, mask);
    record->CheckValidRegistration(address, name);
    if (StaticMode) {
        record->Offset = static_cast<int64_t>(reinterpret_cast<intptr_t>(address));
    } else if (address) {
        record->Offset = static_cast<char*>(address) - reinterpret_cast<char*>(this);
    }
    record->IsClassMember = isClassMember;
    record->Static = StaticMode;
    if (!address) record->NoSave = true;  // a member without storage is never saved
    ClearModes();
    return record;
}

// The common part of the two property registrations; properties are never static.
static cOneClassMemberStorage* RegisterProperty(cClass* host, cClass* descriptor, const char* name, void* extra,
                                                const char* hostClass, uint32_t mask) {
    if (cClass::StaticMode) {
        const char* descriptorName = descriptor ? descriptor->GetClassName() : nullptr;
        cClassPrintError("cClassMode_Static Not allowed for properties: <%s %s>", descriptorName ? descriptorName : "",
                         name ? name : "");
    }
    cOneClassMemberStorage* record = NewRecord(host, descriptor, name, extra, hostClass, mask);
    ClearModes();
    return record;
}

cOneClassMemberStorage* cClass::RegisterOneMemberIntProperty(cClass* descriptor, int (*getter)(void*),
                                                             void (*setter)(void*, int), const char* name,
                                                             void* extra, const char* hostClass, uint32_t mask) {
    cOneClassMemberStorage* record = RegisterProperty(this, descriptor, name, extra, hostClass, mask);
    record->IntGetter = getter;
    record->IntSetter = setter;
    return record;
}

cOneClassMemberStorage* cClass::RegisterOneMemberProperty(cClass* descriptor, void* (*getter)(void*),
                                                          void (*setter)(void*, void*), const char* name, void* extra,
                                                          const char* hostClass, uint32_t mask) {
    cOneClassMemberStorage* record = RegisterProperty(this, descriptor, name, extra, hostClass, mask);
    record->Getter = getter;
    record->Setter = setter;
    return record;
}

cOneClassMemberStorage* cClass::RegisterValueMember(const char* descriptorName, void* address, const char* name,
                                                    void* extra) {
    cClass* prototype = cClass_GetClassFromPalette(descriptorName);
    if (!prototype) {
        // Skipped; its mode flags must not fall to the next member.
        ClearModes();
        return nullptr;
    }
    return RegisterOneMember(prototype->new_element(), address, name, extra, GetClassName(), false, cClass_EveryMember);
}

void cClass::EnumMember(int* member, const char* name, cEnum* items) {
    // _cIndex is registered by its first user; the shared prototype describes every such member.
    cClass* descriptor = cClass_GetClassMember<_cIndex>(nullptr, _cIndex::StaticClassName());
    RegisterOneMember(descriptor, member, name, items, GetClassName(), false, cClass_EveryMember);
}

/*
================================================================================
cClass::Init
================================================================================
*/
// A temporary instance made with operator new registers its class and is deleted.
template <class T>
static void RegisterBuiltIn() {
    T* temporary = new T(cClass_Bare());
    cClass_RegClass<T>(temporary, nullptr);
    delete temporary;
}

void cClass::Init() {
    // Tested and set first: the constructions below call CallCtor, which calls Init.
    static bool s_Done;
    if (s_Done) return;
    s_Done = true;

    RegisterBuiltIn<_cFloat>();
    RegisterBuiltIn<_cInt>();
    RegisterBuiltIn<_cStr>();
    RegisterBuiltIn<_cFloat2>();
    RegisterBuiltIn<_cFloat3>();
    RegisterBuiltIn<_cFloat4>();
    RegisterBuiltIn<_cVec2i>();
    RegisterBuiltIn<_cVec3i>();
    RegisterBuiltIn<_cColor>();
    RegisterBuiltIn<_cBool>();
    RegisterBuiltIn<_cBind>();
    RegisterBuiltIn<_cSliderI>();
    RegisterBuiltIn<_cSliderF>();
    RegisterBuiltIn<_cEditSliderI>();
    RegisterBuiltIn<_cEditSliderF>();
    RegisterBuiltIn<_cSliderRangedI>();
    RegisterBuiltIn<_cSliderRangedF>();
    RegisterBuiltIn<_cSeparator>();
    RegisterBuiltIn<_cImageFile>();
    RegisterBuiltIn<_cModelFile>();
    RegisterBuiltIn<_cAnimFile>();
    RegisterBuiltIn<_cCameraFile>();
    RegisterBuiltIn<_cBspFile>();
    RegisterBuiltIn<_cXmlFile>();
    RegisterBuiltIn<_cSoundFile>();
    RegisterBuiltIn<_cImageID>();
    RegisterBuiltIn<_cLabel>();
    RegisterBuiltIn<_cLabelInt>();
    RegisterBuiltIn<_cLabelEnum>();
    // The ready-made classes, in this order (cSpline comes after cTransform).
    RegisterBuiltIn<cImageFile>();
    RegisterBuiltIn<cSoundFile>();
    RegisterBuiltIn<cModelFile>();
    RegisterBuiltIn<cMaterialSelect>();
    RegisterBuiltIn<cColorEdit>();
    RegisterBuiltIn<cPosition>();
    RegisterBuiltIn<cTransform>();
    // The materials, so that a list of materials loads and offers every kind by name.
    RegisterBuiltIn<cMaterial>();
    RegisterBuiltIn<cMaterial_Bump>();
    RegisterBuiltIn<cMaterial_Decal>();
    RegisterBuiltIn<cMaterial_Interface>();
    // Last: the spline.
    RegisterBuiltIn<cSpline>();
}

}  // namespace orvex
