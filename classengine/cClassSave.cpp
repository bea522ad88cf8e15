// Saving and loading of reflected objects. They work on the engine's XML
// dialect, which is not part of the engine yet: until it is, nothing is
// written, every read fails, and copies that need the text form fail.
#include "classengine/cClass.h"

namespace orvex {

void cClass::Save(cXml&, void*, void*) {}

bool cClass::Load(cXml&, void*, cErrorPager*, void*) { return false; }

bool cClass::ReadFromFile(const char*) { return false; }

bool cClass::SafeReadFromFile(const char*) { return false; }

bool cClass::WriteToFile(const char*) { return false; }

bool cClass::WriteToFile(cFile*) { return false; }

bool cClass::ReadFromFile(const cFile&) { return false; }

bool cClass::WriteToString(cStr*) { return false; }

bool cClass::ReadFromString(const cStr&) { return false; }

int cClass::GetClassPresentationMask(cStr&, void*, void*, const char*, unsigned) { return 0; }

bool cClass_CopyThroughText(cClass*, void*, void*, cClass*, void*, void*) { return false; }

}  // namespace orvex
