/*
 * Implements the fixed-vector descriptors. Defaults set every component to zero, copies move the
 * components' bytes through cClass_CopyValue, and CompatibleWith checks both the byte size and a
 * type name. Save writes the components as text: floats through cClass_FloatsText, ints
 * space-separated. Load parses that text back through LoadComponents. _cColor inherits all of
 * _cFloat4 except the type-name check.
 */
#include "classengine/_cVector.h"

#include <cmath>
#include <type_traits>

namespace orvex {

// N is the descriptor's component count, fixed at compile time; T(0) gives 0.0f for floats and 0
// for ints.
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
    // 2 * sizeof(float) is 8 bytes, the same size that CompatibleWith requires of the described
    // member.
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
    // A cVec3 and a cAngles of 12 bytes both pass, so one descriptor serves both types.
    return size == 12 && (cClass_IsTypeName(typeName, "cVec3") || cClass_IsTypeName(typeName, "cAngles"));
}
bool _cFloat4::CompatibleWith(const char* typeName, int size) {
    return size == 16 && cClass_IsTypeName(typeName, "cVec4");
}
bool _cColor::CompatibleWith(const char* typeName, int size) {
    // Only the name check differs from _cFloat4, so a "cColor" member never matches _cFloat4,
    // which asks for "cVec4", and a "cVec4" never matches _cColor.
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
    // The int vectors go by the names "cVec.int.2" and "cVec.int.3", not by a cVec name, so float
    // and int vectors of the same size do not match each other's descriptor.
    return size == 8 && cClass_IsTypeName(typeName, "cVec.int.2");
}
bool _cVec3i::CompatibleWith(const char* typeName, int size) {
    return size == 12 && cClass_IsTypeName(typeName, "cVec.int.3");
}

/*
================================================================================
Text forms
================================================================================
*/

// Reads at least count numbers of the text into values (the rest ignored);
// on failure every component is 0 and the pager hears "Parsing error during
// "<name>" read from XML".
template <class T>
static bool LoadComponents(cXml& node, T* values, int count, const char* name, cErrorPager* pager) {
    // Four slots hold the largest count any caller passes: 2, 3 or 4.
    T read[4];
    int found;
    if constexpr (std::is_same<T, float>::value) {
        // The finiteness check below sets found to -1, which forces the failure path even when
        // enough numbers were read.
        found = cStr::ToFloats(node.Get_string(), read, count);
        // A text too long for a float could read as infinity or NaN: no value either.
        for (int i = 0; i < count && i < found; i++)
            if (!std::isfinite(read[i])) found = -1;
    } else {
        found = cStr::ToInts(node.Get_string(), read, count);
    }
    // Values are all or nothing. For _cFloat3 given "1 2", found is 2, which is less than 3, so
    // all three components become 0 instead of 1 2 0.
    for (int i = 0; i < count; i++) values[i] = found >= count ? read[i] : T(0);
    if (found >= count) return true;
    // Without a pager the failure is silent, but the values are still zeroed and false is still
    // returned.
    if (pager) pager->xml_print(node, "Parsing error during \"%s\" read from XML: %s\n", name, node.Get_string());
    return false;
}

void _cFloat2::Save(cXml& node, void* data, void*) { node.Body = cClass_FloatsText(static_cast<float*>(data), 2); }
void _cFloat3::Save(cXml& node, void* data, void*) { node.Body = cClass_FloatsText(static_cast<float*>(data), 3); }
void _cFloat4::Save(cXml& node, void* data, void*) { node.Body = cClass_FloatsText(static_cast<float*>(data), 4); }
// The components are joined with single spaces, the text that Load reads back through ToInts.
void _cVec2i::Save(cXml& node, void* data, void*) { node.Body = cStr::ToString(static_cast<int*>(data), 2, " "); }
void _cVec3i::Save(cXml& node, void* data, void*) { node.Body = cStr::ToString(static_cast<int*>(data), 3, " "); }

bool _cFloat2::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    // The name passed here appears in the pager message, as in Parsing error during "_cFloat2"
    // read from XML: followed by the node's text.
    return LoadComponents(node, static_cast<float*>(data), 2, "_cFloat2", pager);
}
bool _cFloat3::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    return LoadComponents(node, static_cast<float*>(data), 3, "_cFloat3", pager);
}
bool _cFloat4::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    return LoadComponents(node, static_cast<float*>(data), 4, "_cFloat4", pager);
}
bool _cVec2i::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    return LoadComponents(node, static_cast<int*>(data), 2, "_cVec2i", pager);
}
bool _cVec3i::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    return LoadComponents(node, static_cast<int*>(data), 3, "_cVec3i", pager);
}

}  // namespace orvex
