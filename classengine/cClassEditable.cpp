// The editable view of the property editor over an object's elements. The
// editor is not part of the engine yet: until it is, the view is empty.
#include "classengine/cClass.h"

namespace orvex {

int cClass::GetAmountOfEditableElements(void*, unsigned) { return 0; }

int cClass::GetIndexOfEditableElement(int, void*, unsigned) { return -1; }

cClass* cClass::GetEditableElementClass(int, void*, unsigned) { return nullptr; }

void* cClass::GetEditableElementData(int, void*, unsigned) { return nullptr; }

void* cClass::GetEditableElementExtra(int, void*, unsigned) { return nullptr; }

bool cClass::GetEditableElementExpansionList(cClassExpParams&, int, void*, unsigned, cClass*, const char*) {
    return false;
}

bool cClass::CheckIfElementIsNode(int, void*) { return false; }

bool cClass::CheckIfEditableElementIsNode(int, void*, unsigned) { return false; }

const char* cClass::GetEditableElementName(int, void*, unsigned) { return nullptr; }

const char* cClass::GetEditableElementView(int, void*, const char*, unsigned) { return nullptr; }

bool cClass::CheckIfElementReadOnly(int, void*, unsigned) { return false; }

bool cClass::CheckIfElementSimple(int, void*, unsigned) { return false; }

bool cClass::CheckIfElementInvisible(int, void*, unsigned) { return false; }

}  // namespace orvex
