// Member descriptors of small fixed vectors: 2, 3 or 4 floats (cVec2, cVec3 or
// cAngles, cVec4, cColor) and 2 or 3 ints.
#pragma once

#include "classengine/_cDescriptor.h"

namespace orvex {

#define ORVEX_VECTOR_DESCRIPTOR_OPERATIONS                                                       \
    void CallCtor(void* data) override;                                                          \
    void Save(cXml& node, void* data, void* extra) override;                                     \
    bool Load(cXml& node, void* data, cErrorPager* pager, void* extra) override;                 \
    bool FullCopy(void* source, void* sourceExtra, cClass* destinationClass, void* destination, \
                  void* destinationExtra, cClassCopyContext* context) override;                  \
    bool CompatibleWith(const char* typeName, int size) override;

/*
================================================================================
_cFloat2: 2 floats, default 0 0; describes a "cVec2" of 8 bytes
================================================================================
*/
class _cFloat2 : public cClass {
    ORVEX_DESCRIPTOR(_cFloat2)
    ORVEX_VECTOR_DESCRIPTOR_OPERATIONS
};

/*
================================================================================
_cFloat3: 3 floats, default 0 0 0; describes a "cVec3" or "cAngles" of 12 bytes
================================================================================
*/
class _cFloat3 : public cClass {
    ORVEX_DESCRIPTOR(_cFloat3)
    ORVEX_VECTOR_DESCRIPTOR_OPERATIONS
};

/*
================================================================================
_cFloat4: 4 floats, default 0 0 0 0; describes a "cVec4" of 16 bytes
================================================================================
*/
class _cFloat4 : public cClass {
    ORVEX_DESCRIPTOR(_cFloat4)
    ORVEX_VECTOR_DESCRIPTOR_OPERATIONS
};

/*
================================================================================
_cColor: a cColor of 4 floats, default 0 0 0 0; describes a "cColor" of 16 bytes
================================================================================
*/
class _cColor : public _cFloat4 {
    ORVEX_DESCRIPTOR(_cColor)
    bool CompatibleWith(const char* typeName, int size) override;
};

/*
================================================================================
_cVec2i: 2 ints, default 0 0; describes a "cVec.int.2" of 8 bytes
================================================================================
*/
class _cVec2i : public cClass {
    ORVEX_DESCRIPTOR(_cVec2i)
    ORVEX_VECTOR_DESCRIPTOR_OPERATIONS
};

/*
================================================================================
_cVec3i: 3 ints, default 0 0 0; describes a "cVec.int.3" of 12 bytes
================================================================================
*/
class _cVec3i : public cClass {
    ORVEX_DESCRIPTOR(_cVec3i)
    ORVEX_VECTOR_DESCRIPTOR_OPERATIONS
};

#undef ORVEX_VECTOR_DESCRIPTOR_OPERATIONS

}  // namespace orvex
