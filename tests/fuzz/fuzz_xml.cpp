// libFuzzer target: the XML dialect's parser and writer, and loading,
// saving, copying and viewing reflected objects from arbitrary text.
//
// Checked beyond memory safety: a parsed tree, written and parsed again,
// gives the same text (the writer's output is a fixed point), and an object
// saved and loaded again keeps the shape of its lists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "classengine/cClass.h"
#include "foundation/cMutex.h"
#include "tests/classengine/XmlTestClasses.h"

using namespace orvex;
using namespace orvex_test;

namespace {

std::string Written(const cXml& tree) {
    cStr text;
    if (tree.PutTagsIntoString(&text, 0) != 0) __builtin_trap();
    return text.Ptr();
}

void CheckWriterFixedPoint(const cXml& tree) {
    std::string first = Written(tree);
    cXml again;
    // Everything but the last line end is the element.
    if (again.Load(first.c_str()) != int(first.size()) - 1) __builtin_trap();
    if (Written(again) != first) __builtin_trap();
}

// Items in the lists of an object, at any depth.
int CountItems(cClass* object) {
    int count = 0;
    int elements = object->GetAmountOfElements();
    bool isList = cStr::Compare(object->GetClassName(), "cClassList.", 11) == 0;
    for (int i = 0; i < elements; i++) {
        cClass* descriptor = object->GetElementClass(i);
        if (!descriptor || !descriptor->CheckDirectCasting()) continue;
        cClass* element = static_cast<cClass*>(object->GetElementPtr(i, object));
        if (!element || element == object) continue;
        if (isList) count++;
        count += CountItems(element);
    }
    return count;
}

// Walks the editor's view of everything the object holds.
void ViewAll(cClass* object) {
    int rows = object->GetAmountOfEditableElements(object, 7);
    for (int k = 0; k < rows; k++) {
        object->GetEditableElementName(k, object, 7);
        object->CheckIfElementReadOnly(k, object, 7);
        cClass* descriptor = object->GetEditableElementClass(k, object, 7);
        void* data = object->GetEditableElementData(k, object, 7);
        if (descriptor && data && descriptor->CheckDirectCasting() && data != object) ViewAll(static_cast<cClass*>(data));
    }
}

template <class T>
void LoadObject(cXml& tree) {
    cErrorPager silent(false);
    T object;
    object.Load(tree, &object, &silent, nullptr);

    // Saved (short form) and loaded again: the same lists.
    cStr text;
    if (!object.WriteToString(&text)) __builtin_trap();
    cXml saved;
    if (saved.Load(text.Ptr()) < 0) __builtin_trap();
    T reloaded;
    reloaded.Load(saved, &reloaded, &silent, nullptr);
    if (CountItems(&reloaded) != CountItems(&object)) __builtin_trap();

    std::unique_ptr<cClass> copy(object.Clone());
    if (CountItems(copy.get()) != CountItems(&object)) __builtin_trap();
    ViewAll(copy.get());
    copy->ContainsMember(&object);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The engine's process-wide mutexes exist before anything logs.
    cMutex::GetInstance();
    RegisterXmlTestClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);  // the parser reads up to a zero byte
    cXml tree;
    if (tree.Load(text.c_str()) < 0) {
        // A failed parse may leave a partial tree: it must still write and free.
        Written(tree);
        return 0;
    }
    CheckWriterFixedPoint(tree);
    LoadObject<cTestSpline>(tree);
    LoadObject<cTestEveryMember>(tree);
    return 0;
}
