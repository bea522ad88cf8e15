// Member values of reflected objects read as text: what each member's
// descriptor would save.
#include "classengine/cClass.h"
#include "classengine/cXml.h"

namespace orvex {

const char* cClass::GetStringField(const char* name) {
    // The text lives here until the next call; never destroyed, so that
    // objects destroyed at exit may still ask.
    static cXml& s_Node = *new cXml;
    s_Node.ClearAll();
    if (!CheckDirectCasting()) return "";
    cClass* descriptor = nullptr;
    void* address = nullptr;
    void* extra = nullptr;
    if (!GetElementByName(name, &descriptor, &address, &extra, this) || !descriptor || !address) return "";
    // A member without an address of its own points at the object: no value.
    if (address == this && !descriptor->CheckDirectCasting()) return "";
    descriptor->Save(s_Node, address, extra);
    return s_Node.Get_string();
}

int cClass::GetIntField(const char* name, int fallback) {
    int value;
    return cStr::ToInt(GetStringField(name), &value) ? value : fallback;
}

float cClass::GetFloatField(const char* name, float fallback) {
    float value;
    return cStr::ToFloat(GetStringField(name), &value) ? value : fallback;
}

}  // namespace orvex
