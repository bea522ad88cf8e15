/*
 * Saves and loads one member through its descriptor, then hands a loaded value to the record's
 * setter.
 */
#include "classengine/cOneClassMemberInfo.h"

#include "classengine/cClassBase.h"
#include "classengine/cErrorPager.h"

namespace orvex {

bool cOneClassMemberInfo::IsDirectCasting() const { return InfoClass && InfoClass->CheckDirectCasting(); }

void cOneClassMemberInfo::Save(cXml* node) const {
    if (InfoClass && node) InfoClass->Save(*node, Data, InfoExtra);
}

void cOneClassMemberInfo::Load(cXml* node, cErrorPager* pager) const {
    if (InfoClass && node) {
        cErrorPager silent(false);
        InfoClass->Load(*node, Data, pager ? pager : &silent, InfoExtra);
    }
    // This runs even when there is no descriptor or node, so a property's setter always receives
    // Data after a load.
    AcceptAfterWrite();
}

void cOneClassMemberInfo::AcceptAfterWrite() const {
    if (Record) Record->WriteBack(ParentPtr, Data);
}

}  // namespace orvex
