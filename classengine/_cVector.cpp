#include "classengine/_cVector.h"

namespace orvex {

template <class T, int N>
static void SetZero(void* data) {
    T* values = static_cast<T*>(data);
    for (int i = 0; i < N; i++) values[i] = T(0);
}

/*
================================================================================
_cFloat2, _cFloat3, _cFloat4, _cColor
================================================================================
*/
void _cFloat2::CallCtor(void* data) { SetZero<float, 2>(data); }
void _cFloat3::CallCtor(void* data) { SetZero<float, 3>(data); }
void _cFloat4::CallCtor(void* data) { SetZero<float, 4>(data); }

bool _cFloat2::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, 2 * sizeof(float));
}
bool _cFloat3::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, 3 * sizeof(float));
}
bool _cFloat4::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, 4 * sizeof(float));
}

bool _cFloat2::CompatibleWith(const char* typeName, int size) {
    return size == 8 && cClass_IsTypeName(typeName, "cVec2");
}
bool _cFloat3::CompatibleWith(const char* typeName, int size) {
    return size == 12 && (cClass_IsTypeName(typeName, "cVec3") || cClass_IsTypeName(typeName, "cAngles"));
}
bool _cFloat4::CompatibleWith(const char* typeName, int size) {
    return size == 16 && cClass_IsTypeName(typeName, "cVec4");
}
bool _cColor::CompatibleWith(const char* typeName, int size) {
    return size == 16 && cClass_IsTypeName(typeName, "cColor");
}

/*
================================================================================
_cVec2i, _cVec3i
================================================================================
*/
void _cVec2i::CallCtor(void* data) { SetZero<int, 2>(data); }
void _cVec3i::CallCtor(void* data) { SetZero<int, 3>(data); }

bool _cVec2i::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, 2 * sizeof(int));
}
bool _cVec3i::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, 3 * sizeof(int));
}

bool _cVec2i::CompatibleWith(const char* typeName, int size) {
    return size == 8 && cClass_IsTypeName(typeName, "cVec.int.2");
}
bool _cVec3i::CompatibleWith(const char* typeName, int size) {
    return size == 12 && cClass_IsTypeName(typeName, "cVec.int.3");
}

}  // namespace orvex
