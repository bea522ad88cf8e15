// Saving and loading of reflected objects: the helpers beside the virtual
// operations of cClass.
#pragma once

#include "classengine/cClassBase.h"

namespace orvex {

// One pass of the short form: removes, position by position, every leaf of
// tree whose text equals the text of the leaf at the same place in defaults
// (from both trees at once), except leaves under a list node. Sets *changed
// when it removed anything.
void cClass_ShortForm(cXml* tree, cXml* defaults, bool* changed);

/*
================================================================================
cClass_SaveWatch

Made before a tree of saved values is built. Save leaves out what it has no
memory for, so Whole tells whether the pools refused nothing since (on any
thread: a refusal elsewhere fails the tree too, the safe side). Otherwise it
empties the tree and gives a class-engine warning, "Not enough memory to
<action> <class> as XML; nothing done."
================================================================================
*/
class cClass_SaveWatch {
public:
    cClass_SaveWatch();
    bool Whole(cXml* tree, const char* action, const char* className) const;

private:
    int m_Refused;
};

// Copies through the text form: sourceClass saves source into a scratch node,
// destinationClass loads it into destination without any report. False, the
// destination untouched, when the scratch node is not whole.
bool cClass_CopyThroughText(cClass* sourceClass, void* source, void* sourceExtra, cClass* destinationClass,
                            void* destination, void* destinationExtra);

// Whether target is the data of an editable element of the object or, through
// the visible elements, of anything it holds.
bool cClass_ContainsMember(cClass* descriptor, void* object, cClass* target);

}  // namespace orvex
