#include "classengine/_cScalar.h"

namespace orvex {

/*
================================================================================
_cFloat
================================================================================
*/
void _cFloat::CallCtor(void* data) { *static_cast<float*>(data) = 0.0f; }

bool _cFloat::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(float));
}

bool _cFloat::CompatibleWith(const char* typeName, int) { return cClass_IsTypeName(typeName, "float"); }

/*
================================================================================
_cInt
================================================================================
*/
void _cInt::CallCtor(void* data) { *static_cast<int*>(data) = 0; }

bool _cInt::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}

bool _cInt::CompatibleWith(const char*, int size) { return size == 4; }

/*
================================================================================
_cBool
================================================================================
*/
void _cBool::CallCtor(void* data) { *static_cast<bool*>(data) = false; }

bool _cBool::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, 1);
}

bool _cBool::CompatibleWith(const char*, int size) { return size == 1; }

/*
================================================================================
_cBind
================================================================================
*/
void _cBind::CallCtor(void* data) { *static_cast<int*>(data) = -1; }

bool _cBind::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}

bool _cBind::CompatibleWith(const char* typeName, int size) { return size == 4 && cClass_IsTypeName(typeName, "int"); }

/*
================================================================================
_cSeparator
================================================================================
*/
bool _cSeparator::FullCopy(void*, void*, cClass*, void*, void*, cClassCopyContext*) { return true; }

}  // namespace orvex
