// _cIndex: member descriptor of an int holding the value of an item of an
// enumeration (the member's extra is the cEnum). Registered by its first user.
#pragma once

#include "classengine/_cDescriptor.h"

namespace orvex {

/*
================================================================================
_cIndex: int enumeration value, default 0
================================================================================
*/
class _cIndex : public cClass {
    ORVEX_DESCRIPTOR(_cIndex)
    void CallCtor(void* data) override;
    // The name of the first item (in name order) of the value; "" for none.
    void Save(cXml& node, void* data, void* extra) override;
    // The value of the item named by the whole text; 0 for none.
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
    // Any 4-byte type.
    bool CompatibleWith(const char* typeName, int size) override;
};

}  // namespace orvex
