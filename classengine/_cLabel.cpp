/*
 * Descriptors for display-only values. None of their Save methods writes anything. Each Load
 * overwrites the member with the same default its CallCtor sets: an empty text, 0, or -1 for the
 * image ID. Whatever a file holds, a loaded object therefore shows defaults until the host
 * computes new values.
 */
#include "classengine/_cLabel.h"

namespace orvex {

// Shared by the int-based labels. A member matches only if it is 4 bytes and its spelled type is
// exactly "int", so a 4-byte "unsigned" or "Int" is refused.
static bool IsInt(const char* typeName, int size) { return size == 4 && cClass_IsTypeName(typeName, "int"); }

// Display values are never persisted: saving leaves the node's text empty,
// loading ignores it and resets the value.

void _cLabel::Save(cXml&, void*, void*) {}
bool _cLabel::Load(cXml&, void* data, cErrorPager*, void*) {
    static_cast<cStr*>(data)->Clear();
    return true;
}

void _cLabelInt::CallCtor(void* data) { *static_cast<int*>(data) = 0; }
bool _cLabelInt::CompatibleWith(const char* typeName, int size) { return IsInt(typeName, size); }
void _cLabelInt::Save(cXml&, void*, void*) {}
bool _cLabelInt::Load(cXml&, void* data, cErrorPager*, void*) {
    *static_cast<int*>(data) = 0;
    return true;
}

void _cLabelEnum::CallCtor(void* data) { *static_cast<int*>(data) = 0; }
bool _cLabelEnum::CompatibleWith(const char* typeName, int size) { return IsInt(typeName, size); }
void _cLabelEnum::Save(cXml&, void*, void*) {}
bool _cLabelEnum::Load(cXml&, void* data, cErrorPager*, void*) {
    *static_cast<int*>(data) = 0;
    return true;
}

void _cImageID::CallCtor(void* data) { *static_cast<int*>(data) = -1; }
// Copies the 4-byte ID as it is. If the source or the destination is null, nothing is copied, but
// the copy still reports success.
bool _cImageID::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}
bool _cImageID::CompatibleWith(const char* typeName, int size) { return IsInt(typeName, size); }
void _cImageID::Save(cXml&, void*, void*) {}
bool _cImageID::Load(cXml&, void* data, cErrorPager*, void*) {
    *static_cast<int*>(data) = -1;
    return true;
}

}  // namespace orvex
