#include "classengine/cOneClassMemberInfo.h"

#include "classengine/cClassBase.h"

namespace orvex {

bool cOneClassMemberInfo::IsDirectCasting() const { return InfoClass && InfoClass->CheckDirectCasting(); }

void cOneClassMemberInfo::Save(cXml* node) const {
    if (InfoClass && node) InfoClass->Save(*node, Data, InfoExtra);
}

void cOneClassMemberInfo::AcceptAfterWrite() const {
    if (!Record) return;
    if (Record->IntSetter) {
        Record->IntSetter(ParentPtr, *static_cast<int*>(Data));
    } else if (Record->Setter) {
        Record->Setter(ParentPtr, Data);
    }
}

}  // namespace orvex
