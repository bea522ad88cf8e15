#include "classengine/_cLabel.h"

namespace orvex {

static bool IsInt(const char* typeName, int size) { return size == 4 && cClass_IsTypeName(typeName, "int"); }

void _cLabelInt::CallCtor(void* data) { *static_cast<int*>(data) = 0; }
bool _cLabelInt::CompatibleWith(const char* typeName, int size) { return IsInt(typeName, size); }

void _cLabelEnum::CallCtor(void* data) { *static_cast<int*>(data) = 0; }
bool _cLabelEnum::CompatibleWith(const char* typeName, int size) { return IsInt(typeName, size); }

void _cImageID::CallCtor(void* data) { *static_cast<int*>(data) = -1; }
bool _cImageID::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}
bool _cImageID::CompatibleWith(const char* typeName, int size) { return IsInt(typeName, size); }

}  // namespace orvex
