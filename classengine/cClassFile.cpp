// Reflected objects as files and strings. They are written in short form:
// every value equal to that of a newly constructed object is left out.
#include "classengine/cClass.h"
#include "classengine/cClassList.h"
#include "classengine/cClassSave.h"
#include "classengine/cErrorPager.h"
#include "classengine/cXml.h"
#include "foundation/cLog.h"
#include "io/cIO.h"

namespace orvex {

/*
================================================================================
Reading
================================================================================
*/
bool cClass::ReadFromFile(const cFile& file) {
    if (!CheckDirectCasting()) return false;
    cXml root;
    if (!root.ReadFromFile(file)) return false;
    // The root's tag is not compared with the class name: a file of another
    // class loads every member whose name matches and reports the others.
    cErrorPager pager(true);
    Load(root, this, &pager, nullptr);
    return true;
}

bool cClass::ReadFromFile(const char* path) {
    cLog::Message("Loading Xml file \"%s\"...", path ? path : "");
    cFile file;
    if (!path || !cIO::LoadFile(path, &file, true)) return false;
    return ReadFromFile(file);
}

bool cClass::SafeReadFromFile(const char* path) {
    if (!CheckDirectCasting() || !path) return false;
    cXml root;
    if (!root.ReadFromFile(path)) return false;
    cErrorPager silent(false);
    Load(root, this, &silent, nullptr);
    return true;
}

bool cClass::ReadFromString(const cStr& text) {
    cFile file;
    file.Copy(text.Ptr(), text.Length, nullptr);
    return ReadFromFile(file);
}

/*
================================================================================
Writing
================================================================================
*/

// Removes from tree what equals a new object's values, with as many passes
// as it takes to remove embedded objects left empty at any depth.
static void ToShortForm(cClass* object, cXml* tree) {
    cClass* defaults = object->new_element();
    if (!defaults) return;
    // The default object gets the object's shape first: as many list items,
    // of the same classes, all holding their constructed values.
    cErrorPager pager(true);
    defaults->Load(*tree, defaults, &pager, nullptr);
    cClassList_CtorNoClear = true;
    cClassPtr_CtorNoClear = true;
    defaults->CallDtor(defaults);
    defaults->CallCtor(defaults);
    cClassList_CtorNoClear = false;
    cClassPtr_CtorNoClear = false;
    cXml defaultTree;
    defaults->Save(defaultTree, defaults, nullptr);
    bool changed;
    do {
        changed = false;
        cClass_ShortForm(tree, &defaultTree, &changed);
    } while (changed);
    delete defaults;
}

bool cClass::WriteToFile(cFile* file) {
    file->Clear();
    if (!CheckDirectCasting()) return false;
    cClass_SaveWatch watch;
    cXml tree;
    Save(tree, this, nullptr);
    if (ShouldSaveInShortForm()) ToShortForm(this, &tree);
    // A tree without some of its nodes or texts would write a file that loses values.
    if (!watch.Whole(&tree, "write", GetClassName())) return false;
    tree.WriteToFile(file);
    return file->Size() > 0;
}

bool cClass::WriteToFile(const char* path) {
    cFile file;
    if (!path || !WriteToFile(&file)) return false;
    // The store's own result: a file that was not written is not a success.
    return cIO::SaveFile(path, file, false, true);
}

bool cClass::WriteToString(cStr* text) {
    text->Clear();
    cFile file;
    if (!WriteToFile(&file)) return false;
    text->Copy(reinterpret_cast<const char*>(file.Data.Ptr()), 0, file.Size());
    return true;
}

void cClass_ShortForm(cXml* tree, cXml* defaults, bool* changed) {
    int i = 0;
    while (i < tree->GetNSubQuotes()) {
        cXml* node = tree->GetSubQuote(i);
        cXml* fallback = defaults->GetSubQuote(i);
        if (!node || !fallback) {
            i++;
            continue;
        }
        if (node->GetNSubQuotes() > 0) {
            cClass_ShortForm(node, fallback, changed);
            i++;
            continue;
        }
        // Leaves under a list stay: every item is kept, even one of defaults.
        if (!tree->IsList && node->Body == fallback->Body) {
            tree->DelSubQuote(i);
            defaults->DelSubQuote(i);
            *changed = true;
            continue;
        }
        i++;
    }
}

}  // namespace orvex
