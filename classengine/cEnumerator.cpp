/*
 * Enumeration results are gathered in a cEnumeratorOutput, which holds up to two buffers, each
 * with a flag telling whether it owns them. A cEnumeratorContext records the
 * cClass::CurrentContext at the moment it is built. A cEnumeratorOutputStream refills its list of
 * items in place, from its cursor onward.
 */
#include "classengine/cEnumerator.h"

#include "classengine/cClassBase.h"

namespace orvex {

/*
================================================================================
cEnumeratorOutput
================================================================================
*/
void cEnumeratorOutput::Init() {
    // Clears the fields without freeing anything; Free is the call that releases owned buffers
    // before this reset.
    Count = 0;
    Buffer = nullptr;
    Count2 = 0;
    Buffer2 = nullptr;
    OwnsBuffer = false;
    OwnsBuffer2 = false;
}

void cEnumeratorOutput::Free() {
    // Each buffer is deleted as a char array, and only when its ownership flag is set.
    if (OwnsBuffer) delete[] static_cast<char*>(Buffer);
    if (OwnsBuffer2) delete[] static_cast<char*>(Buffer2);
    Init();
}

/*
================================================================================
cEnumeratorContext
================================================================================
*/
cEnumeratorContext::cEnumeratorContext(int value) : Context(cClass::CurrentContext), Value(value) {}

/*
================================================================================
cEnumeratorOutputStream
================================================================================
*/
void cEnumeratorOutputStream::add(const char* name, uint32_t value, const char* text) {
    // A slot already filled is reused; it is rewritten only when its value or name differs, so an
    // unchanged item keeps its earlier text.
    if (Cursor < Items.Count()) {
        StreamItem& item = Items[Cursor];
        if (item.Value != value || item.Name != (name ? name : "")) {
            item.Value = value;
            item.Name = name ? name : "";
            item.Text = text ? text : "";
        }
    } else {
        // Past the end of the list, a new item is appended.
        StreamItem item;
        item.Name = name ? name : "";
        item.Value = value;
        item.Text = text ? text : "";
        Items.Add(item);
    }
    Cursor++;
}

int cEnumeratorOutputStream::StringCompare(const void* a, const void* b) {
    const StreamItem* first = static_cast<const StreamItem*>(a);
    const StreamItem* second = static_cast<const StreamItem*>(b);
    if (first->Name == "nullptr") return 0;
    // Names compare without regard to case.
    return cStr::CompareNoCase(first->Name.Ptr(), second->Name.Ptr());
}

}  // namespace orvex
