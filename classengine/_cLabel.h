// Member descriptors of values that the host computes and the editor only
// shows: a text, an int, an enumeration value by name, and a texture swatch.
#pragma once

#include "classengine/_cString.h"

namespace orvex {

/*
================================================================================
_cLabel: cStr shown as text, default ""
================================================================================
*/
class _cLabel : public _cStr {
    ORVEX_DESCRIPTOR(_cLabel)
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
};

/*
================================================================================
_cLabelInt: int shown as a number, default 0; no copy of its own
================================================================================
*/
class _cLabelInt : public cClass {
    ORVEX_DESCRIPTOR(_cLabelInt)
    void CallCtor(void* data) override;
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/*
================================================================================
_cLabelEnum: int shown by the name of its item (extra: the cEnum), default 0
================================================================================
*/
class _cLabelEnum : public cClass {
    ORVEX_DESCRIPTOR(_cLabelEnum)
    void CallCtor(void* data) override;
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/*
================================================================================
_cImageID: int texture ID shown as a swatch, default -1 (none)
================================================================================
*/
class _cImageID : public cClass {
    ORVEX_DESCRIPTOR(_cImageID)
    void CallCtor(void* data) override;
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

}  // namespace orvex
