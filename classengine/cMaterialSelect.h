// cMaterialSelect: a material chosen by name, from a drop-down list of every
// material that its button opens, and resolved to the material's ID.
#pragma once

#include "classengine/cClass.h"

namespace orvex {

/*
================================================================================
cMaterialSelect

MaterialID caches Name, recomputed by OnProcess when Name differs (ignoring
case) from the last resolved name. A name that does not resolve is kept.
One list is open at a time: opening another replaces the first's target.
================================================================================
*/
class cMaterialSelect : public cClass {
    ORVEX_CLASS(cMaterialSelect)
    void CustomCtor() override { MaterialID = -1; }
    void CustomDtor() override;
    void OnProcess() override;
    // " - " and Name, or "" for an empty Name; handled is always set.
    cStr ToString(bool* handled) override;
    using cClass::ToString;

    // The button: opens the list of every material with Name selected.
    void Select();

    int MaterialID;  // -1 for none
    cStr Name;

private:
    cStr m_LastName;
};

// The list's choice: index into the listed names; -1 (closed without a
// choice) or any index outside them does nothing.
void cMaterialSelect_Proc(int index);

// The object whose list is open; null when none or when it has died since.
extern cMaterialSelect* cMaterialSelect_Ptr;

}  // namespace orvex
