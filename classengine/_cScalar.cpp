/*
 * Descriptors for plain scalar members. Each one sets a default in CallCtor, copies raw bytes in
 * FullCopy, writes text in Save and parses that text in Load. Every Load resets the member to its
 * default before parsing, so a failed read leaves a known value rather than a partial one. Parse
 * errors go to the pager only when one is given.
 */
#include "classengine/_cScalar.h"

#include <cmath>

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

// Only the exact spelling "float" matches, and the size is ignored, so "double" or "Float" is
// refused.
bool _cFloat::CompatibleWith(const char* typeName, int) { return cClass_IsTypeName(typeName, "float"); }

void _cFloat::Save(cXml& node, void* data, void*) { node.Body = cClass_FloatsText(static_cast<float*>(data), 1); }

bool _cFloat::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    float* value = static_cast<float*>(data);
    *value = 0.0f;
    // A text too long for a float can read as infinity or NaN: no value either.
    if (cStr::ToFloat(node.Get_string(), value) && std::isfinite(*value)) return true;
    *value = 0.0f;
    // By this point the value has been reset to 0. A caller that ignores the false return still
    // sees 0, for example for the text "abc".
    if (pager) pager->xml_print(node, "unable to read float from XML: %s\n", node.Get_string());
    return false;
}

/*
================================================================================
_cInt
================================================================================
*/
void _cInt::CallCtor(void* data) { *static_cast<int*>(data) = 0; }

bool _cInt::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}

// Any type of 4 bytes matches whatever its name, so an unsigned or an enum member can use this
// descriptor.
bool _cInt::CompatibleWith(const char*, int size) { return size == 4; }

// Writes the plain decimal number, which the ToInt in Load reads back.
void _cInt::Save(cXml& node, void* data, void*) { node.Assign_int(*static_cast<int*>(data)); }

bool _cInt::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    int* value = static_cast<int*>(data);
    *value = 0;
    if (cStr::ToInt(node.Get_string(), value)) return true;
    *value = 0;
    // On failure the member stays 0 and Load returns false; without a pager nothing is logged.
    if (pager) pager->xml_print(node, "unable to read dword from XML: %s\n", node.Get_string());
    return false;
}

/*
================================================================================
_cBool
================================================================================
*/
void _cBool::CallCtor(void* data) { *static_cast<bool*>(data) = false; }

bool _cBool::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    // Copies exactly one byte, the size that CompatibleWith requires.
    return cClass_CopyValue(source, destination, 1);
}

// Size alone decides, so any 1-byte type such as char matches.
bool _cBool::CompatibleWith(const char*, int size) { return size == 1; }

// Writes the same spelling that Load tests for, so a value saved and loaded again is unchanged.
void _cBool::Save(cXml& node, void* data, void*) { node.Body = *static_cast<bool*>(data) ? "true" : "false"; }

// Blanks skipped, then exactly "true" (case-sensitive) is true; anything else
// is false, and nothing is an error.
bool _cBool::Load(cXml& node, void* data, cErrorPager*, void*) {
    // Only leading spaces are skipped, not tabs, and only the first four characters are compared.
    // For example, "  trueish" reads as true, while "True" or a tab before "true" reads as false.
    const char* text = node.Get_string();
    while (*text == ' ') text++;
    *static_cast<bool*>(data) = strncmp(text, "true", 4) == 0;
    return true;
}

/*
================================================================================
_cBind
================================================================================
*/
void _cBind::CallCtor(void* data) { *static_cast<int*>(data) = -1; }

bool _cBind::FullCopy(void* source, void*, cClass*, void* destination, void*, cClassCopyContext*) {
    return cClass_CopyValue(source, destination, sizeof(int));
}

// Unlike _cInt, both the 4-byte size and the exact "int" spelling must match.
bool _cBind::CompatibleWith(const char* typeName, int size) { return size == 4 && cClass_IsTypeName(typeName, "int"); }

void _cBind::Save(cXml& node, void* data, void*) { node.Assign_int(*static_cast<int*>(data)); }

// A key code that does not read stays -1 (no key).
bool _cBind::Load(cXml& node, void* data, cErrorPager* pager, void*) {
    int* value = static_cast<int*>(data);
    *value = -1;
    int read;
    // The member is written only after a successful parse, so on failure it stays -1.
    if (cStr::ToInt(node.Get_string(), &read)) {
        *value = read;
        return true;
    }
    if (pager) pager->xml_print(node, "Parsing error during \"int\" read from XML: %s\n", node.Get_string());
    return false;
}

/*
================================================================================
_cSeparator
================================================================================
*/
bool _cSeparator::FullCopy(void*, void*, cClass*, void*, void*, cClassCopyContext*) { return true; }

}  // namespace orvex
