#include "classengine/cEnums.h"

#include "classengine/cConstInit.h"

namespace orvex {

// Never destroyed: the enumerations outlive every object that points at them.
static ORVEX_CONSTINIT cNeverDestroyed<cList<cEnum*>> cEnums_List;
static ORVEX_CONSTINIT cNeverDestroyed<cStrHash> cEnums_Names;
// Every enumeration ever made, also those that ClearAll forgot.
static ORVEX_CONSTINIT cNeverDestroyed<cList<cEnum*>> cEnums_Made;

ORVEX_CONSTINIT cList<cEnum*>& cEnums::s_Enums = cEnums_List.Value;
ORVEX_CONSTINIT cStrHash& cEnums::s_Reg = cEnums_Names.Value;

cEnum* cEnums::Create(const char* name) {
    cEnum* created = new cEnum;
    created->Name = name ? name : "";
    s_Reg.Add(created->Name.Ptr());
    s_Enums.Add(created);
    cEnums_Made.Value.Add(created);
    return created;
}

cEnum* cEnums::Get(const char* name) {
    int index = s_Reg.IndexOf(name ? name : "");
    if (index >= 0 && index < s_Enums.Count()) return s_Enums[index];
    return Create(name);
}

void cEnums::ClearAll() {
    s_Enums.Clear();
    s_Reg.List.Clear();
}

}  // namespace orvex
