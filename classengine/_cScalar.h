// Member descriptors of single values: float, int, bool, input key binding,
// and the separator line that describes nothing.
#pragma once

#include "classengine/_cDescriptor.h"

namespace orvex {

/*
================================================================================
_cFloat: float, default 0
================================================================================
*/
class _cFloat : public cClass {
    // Each operation below gets as its object the address of the described float, not a cClass.
    // _cSliderF and _cEditSliderF derive from this class and declare nothing beyond
    // ORVEX_DESCRIPTOR.
    ORVEX_DESCRIPTOR(_cFloat)
    void CallCtor(void* data) override;
    // Save and Load are the pair that XML persistence calls for each member: what Save puts into
    // node is what Load must read back.
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    // Deep copy calls this for each member, passing the addresses of the source and destination
    // values.
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
    // Any float, whatever its size.
    bool CompatibleWith(const char* typeName, int size) override;
};

/*
================================================================================
_cInt: int, default 0
================================================================================
*/
class _cInt : public cClass {
    // _cSliderI and _cEditSliderI derive from this class and declare nothing beyond
    // ORVEX_DESCRIPTOR; the ranged int slider derives from _cVec3i instead.
    ORVEX_DESCRIPTOR(_cInt)
    void CallCtor(void* data) override;
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
    // Any 4-byte type.
    bool CompatibleWith(const char* typeName, int size) override;
};

/*
================================================================================
_cBool: one-byte bool, default false
================================================================================
*/
class _cBool : public cClass {
    // The described value is one byte, so the address handed in must point at a single byte.
    ORVEX_DESCRIPTOR(_cBool)
    void CallCtor(void* data) override;
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
    // Any 1-byte type.
    bool CompatibleWith(const char* typeName, int size) override;
};

/*
================================================================================
_cBind: int input key code, default -1 (no key)
================================================================================
*/
class _cBind : public cClass {
    // The default of -1 keeps "no key" apart from key code 0, which _cInt's default would give.
    ORVEX_DESCRIPTOR(_cBind)
    void CallCtor(void* data) override;
    void Save(cXml& node, void* data, void* extra) override;
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;
    // Unlike _cInt, which accepts any 4-byte type, this descriptor also checks the type name.
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
    // An "int" of 4 bytes.
    bool CompatibleWith(const char* typeName, int size) override;
};

/*
================================================================================
_cSeparator: a line in the editor; registered without an address
================================================================================
*/
class _cSeparator : public cClass {
    // CallCtor is empty, so nothing is written even when construction hands it the object's own
    // address, as happens for a member registered without an address.
    ORVEX_DESCRIPTOR(_cSeparator)
    void CallCtor(void*) override {}
    // The base version asks the parent only when direct-casting and otherwise answers false; this
    // one always answers true.
    bool ForceProperty() override { return true; }
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination,
                  void* destinationExtra, cClassCopyContext* context) override;
};

}  // namespace orvex
